// Environment files at the application level: the three selected names,
// the 48 point records and the log selection, 52 text lines.
#include <cstdio>
#include <cstring>

#include "engine/debugger_engine.h"
#include "core/environment_line.h"
#include "events/text_fields.h"

namespace {

// Lines are read with room for 79 characters, as the format has always
// been read: a longer line arrives in pieces.
constexpr int kLineBuffer = 80;

bool read_line(std::FILE* f, char (&line)[kLineBuffer]) { return std::fgets(line, kLineBuffer, f) != nullptr; }

// A name line without its line end. A piece of a longer line, or a last
// line without an end, keeps all its characters.
void copy_name_from_line(char (&field)[kNameFieldSize], const char* line) {
  char name[kLineBuffer];
  copy_name_line(name, sizeof name, line);
  copy_name(field, name);
}

}  // namespace

bool debugger_engine::save_environment(const char* file_name) {
  std::FILE* f = std::fopen(file_name, "w");
  if (f == nullptr) return false;
  std::fprintf(f, "%s\n%s\n%s\n", hex_name, input_name, log_name);
  for (const break_point& b : chip_.breakpoints) std::fprintf(f, "%04X %02X\n", b.address, b.in_use());
  for (const watch_point& w : chip_.watchpoints) std::fprintf(f, "%04X %02X\n", w.address, w.in_use());
  for (const watch_point& w : chip_.logpoints) std::fprintf(f, "%04X %02X\n", w.address, w.in_use());
  std::fprintf(f, "%02X", chip_.log_selection);
  return std::fclose(f) == 0;
}

bool debugger_engine::load_environment(const char* file_name) {
  std::FILE* f = open_environment_file(file_name);
  if (f == nullptr) return false;
  char line[kLineBuffer];

  // The name lines are taken as they are, empty ones included: the loader
  // and the event manager decide what an empty or missing file does.
  if (read_line(f, line)) {
    copy_name_from_line(hex_name, line);
    load_hex_name();
  }
  if (read_line(f, line)) {
    copy_name_from_line(input_name, line);
    chip_.event_manager.set_input(input_name);
  }
  if (read_line(f, line)) {
    copy_name_from_line(log_name, line);
    chip_.event_manager.set_output(log_name);
  }

  // A record whose line is missing (a short file) is left alone.
  for (int i = 0; i < kPointCount; ++i) {
    if (!read_line(f, line)) continue;
    // "not_in_use" reads no number: a free record.
    const point_line read = read_point_line(line);
    chip_.breakpoints.load(i, read.address, read.in_use);
  }

  DATA_MEM* const spaces[4] = {&chip_.internal_data, &chip_.sfr, &chip_.external_data, &chip_.code};
  for (watch_table* table : {&chip_.watchpoints, &chip_.logpoints}) {
    for (int i = 0; i < kPointCount; ++i) {
      if (!read_line(f, line)) continue;
      const point_line read = read_point_line(line);
      table->load(i, read.address, read.in_use);
      (*table)[i].space = spaces[i / 4];
      (*table)[i].resync();
    }
  }

  if (read_line(f, line)) read_selection_line(line, chip_.log_selection);
  std::fclose(f);
  return true;
}

void debugger_engine::save_environment_selected(uint16_t closing_command) {
  if (closing_command == command::cmCancel || scratch_name[0] == '\0') return;
  copy_name(env_name, scratch_name);
  save_environment(env_name);
  ui_warning("environment file saved");
}

void debugger_engine::load_environment_selected(uint16_t closing_command) {
  if (closing_command != command::cmCancel && scratch_name[0] != '\0') {
    copy_name(env_name, scratch_name);
    load_environment(env_name);
    ui_warning("new environment loaded");
  }
  ui_redraw_desktop();
}

void debugger_engine::environment_name_selected(uint16_t closing_command) {
  if (closing_command != command::cmCancel) {
    if (scratch_name[0] != '\0')
      copy_name(env_name, scratch_name);
    else
      ui_warning("environment file cleared");
  }
  ui_redraw_desktop();
}
