// Environment files at the application level: the three selected names,
// the 48 point records and the log selection, 52 text lines.
#include <cstdio>
#include <cstring>

#include "app/engine/debugger_engine.h"

namespace {

// Lines are read with room for 79 characters, as the format has always
// been read: a longer line arrives in pieces.
constexpr int kLineBuffer = 80;

bool read_line(std::FILE* f, char (&line)[kLineBuffer]) { return std::fgets(line, kLineBuffer, f) != nullptr; }

// The line without its line end. A piece of a longer line, or a last line
// without an end, keeps all its characters; a DOS line end goes as a whole.
void drop_line_end(char* line) {
  std::size_t n = std::strlen(line);
  if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
  if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
}

// "%04X %02X": a value that cannot be read counts as 0.
void scan_point_line(const char* line, uint16_t& address, uint8_t& in_use) {
  unsigned a = 0;
  unsigned u = 0;
  std::sscanf(line, "%4X %2X", &a, &u);
  address = static_cast<uint16_t>(a);
  in_use = static_cast<uint8_t>(u);
}

bool is_not_in_use(const char* line) {
  static constexpr char kText[] = "not_in_use";
  const std::size_t n = sizeof kText - 1;
  return std::strncmp(line, kText, n) == 0 && (line[n] == '\0' || line[n] == '\n');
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
  std::FILE* f = std::fopen(file_name, "r");
  if (f == nullptr) return false;
  char line[kLineBuffer];

  // The name lines are taken as they are, empty ones included: the loader
  // and the event manager decide what an empty or missing file does.
  if (read_line(f, line)) {
    drop_line_end(line);
    copy_name(hex_name, line);
    load_hex_name();
  }
  if (read_line(f, line)) {
    drop_line_end(line);
    copy_name(input_name, line);
    chip_.event_manager.set_input(input_name);
  }
  if (read_line(f, line)) {
    drop_line_end(line);
    copy_name(log_name, line);
    chip_.event_manager.set_output(log_name);
  }

  // A record whose line is missing (a short file) is left alone.
  for (int i = 0; i < kPointCount; ++i) {
    if (!read_line(f, line)) continue;
    uint16_t address = 0;
    uint8_t in_use = 0;
    if (!is_not_in_use(line)) scan_point_line(line, address, in_use);
    chip_.breakpoints.load(i, address, in_use);
  }

  DATA_MEM* const spaces[4] = {&chip_.internal_data, &chip_.sfr, &chip_.external_data, &chip_.code};
  for (watch_table* table : {&chip_.watchpoints, &chip_.logpoints}) {
    for (int i = 0; i < kPointCount; ++i) {
      if (!read_line(f, line)) continue;
      // "not_in_use" does not scan, so it gives a free record.
      uint16_t address = 0;
      uint8_t in_use = 0;
      scan_point_line(line, address, in_use);
      table->load(i, address, in_use);
      (*table)[i].space = spaces[i / 4];
      (*table)[i].resync();
    }
  }

  if (read_line(f, line)) {
    unsigned selection = 0;
    if (std::sscanf(line, "%2X", &selection) == 1) chip_.log_selection = static_cast<uint8_t>(selection);
  }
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
