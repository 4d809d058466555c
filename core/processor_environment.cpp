// The processor part of an environment file: the HEX and event file names,
// one line per breakpoint, watchpoint and logpoint, and the log selection.
#include <cstdio>
#include <cstring>

#include "core/environment_line.h"
#include "core/processor.h"
#include "events/text_fields.h"

namespace {

constexpr int kLineBuffer = 80;  // lines of up to 79 characters

void copy_line(char* to, const char* line) { copy_name_line(to, kFileNameSize, line); }

}  // namespace

void processor::load_environment(const char* file_name) {
  std::FILE* file = open_environment_file(file_name);
  if (file == nullptr) return;

  char line[kLineBuffer];
  auto next_line = [&] { return std::fgets(line, sizeof line, file) != nullptr; };

  char* const names[] = {env_hex_file_name, input_file_name, output_file_name};
  for (char* name : names) {
    if (!next_line()) goto done;
    copy_line(name, line);
  }
  for (int i = 0; i < kPointCount; ++i) {
    if (!next_line()) goto done;
    const point_line read = read_point_line(line);
    breakpoints.load(i, read.address, read.in_use);
  }
  {
    DATA_MEM* const spaces[] = {&internal_data, &sfr, &external_data, &code};
    for (watch_table* table : {&watchpoints, &logpoints}) {
      for (int i = 0; i < kPointCount; ++i) {
        if (!next_line()) goto done;
        const point_line read = read_point_line(line);
        table->load(i, read.address, read.in_use);
        watch_point& point = (*table)[i];
        point.space = spaces[i / 4];
        point.resync();
      }
    }
  }
  if (next_line()) read_selection_line(line, log_selection);
done:
  std::fclose(file);
}

void processor::save_environment(const char* file_name) {
  std::FILE* file = std::fopen(file_name, "w");
  if (file == nullptr) return;
  std::fprintf(file, "%s\n%s\n%s\n", env_hex_file_name, event_manager.input_event_file, event_manager.output_event_file);
  for (const break_point& point : breakpoints) std::fprintf(file, "%04X %02X\n", point.address, point.in_use());
  for (const watch_point& point : watchpoints) std::fprintf(file, "%04X %02X\n", point.address, point.in_use());
  for (const watch_point& point : logpoints) std::fprintf(file, "%04X %02X\n", point.address, point.in_use());
  std::fprintf(file, "%02X", log_selection);
  std::fclose(file);
}
