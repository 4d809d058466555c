// The processor part of an environment file: the HEX and event file names,
// one line per breakpoint, watchpoint and logpoint, and the log selection.
#include <cstdio>
#include <cstring>

#include "core/processor.h"

namespace {

constexpr int kLineBuffer = 80;  // lines of up to 79 characters

// The line without its line end. Only a real line end is dropped: a last line
// without one keeps all its characters.
void copy_line(char* to, const char* line) {
  std::size_t length = std::strlen(line);
  if (length > 0 && line[length - 1] == '\n') --length;
  if (length > 0 && line[length - 1] == '\r') --length;
  if (length > static_cast<std::size_t>(kFileNameSize - 1)) length = kFileNameSize - 1;
  std::memcpy(to, line, length);
  to[length] = '\0';
}

// Address and in-use byte of a point line; a free record for "not_in_use"
// and for a line that does not scan.
void parse_point(const char* line, uint16_t& address, uint8_t& in_use) {
  char text[kLineBuffer];
  copy_line(text, line);
  unsigned a = 0;
  unsigned u = 0;
  if (std::strcmp(text, "not_in_use") == 0 || std::sscanf(line, "%04X %02X", &a, &u) != 2) {
    address = 0;
    in_use = 0;
    return;
  }
  address = static_cast<uint16_t>(a);
  in_use = static_cast<uint8_t>(u);
}

}  // namespace

void processor::load_environment(const char* file_name) {
  std::FILE* file = std::fopen(file_name, "r");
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
    uint16_t address = 0;
    uint8_t in_use = 0;
    parse_point(line, address, in_use);
    breakpoints.load(i, address, in_use);
  }
  {
    DATA_MEM* const spaces[] = {&internal_data, &sfr, &external_data, &code};
    for (watch_table* table : {&watchpoints, &logpoints}) {
      for (int i = 0; i < kPointCount; ++i) {
        if (!next_line()) goto done;
        uint16_t address = 0;
        uint8_t in_use = 0;
        parse_point(line, address, in_use);
        table->load(i, address, in_use);
        watch_point& point = (*table)[i];
        point.space = spaces[i / 4];
        point.resync();
      }
    }
  }
  if (next_line()) {
    unsigned selection = 0;
    if (std::sscanf(line, "%02X", &selection) == 1) log_selection = static_cast<uint8_t>(selection);
  }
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
