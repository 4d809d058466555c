// File selection: what the file dialogs' results do to the selected names,
// and what Config environment loads and opens.
#include <cstring>
#include <string>

#include "engine/debugger_engine.h"
#include "engine/file_check.h"

void debugger_engine::begin_selection(file_kind kind) {
  switch (kind) {
    case file_kind::hex: copy_name(scratch_name, hex_name); break;
    case file_kind::input: copy_name(scratch_name, input_name); break;
    case file_kind::log: copy_name(scratch_name, log_name); break;
    case file_kind::environment: copy_name(scratch_name, env_name); break;
  }
}

uint16_t debugger_engine::apply_file_dialog(uint16_t closing_command, const char* dialog_name) {
  if (closing_command == command::cmFileClear)
    scratch_name[0] = '\0';
  else if (closing_command != command::cmCancel)
    copy_name(scratch_name, dialog_name);
  return closing_command;
}

void debugger_engine::hex_file_selected(uint16_t closing_command) {
  if (closing_command != command::cmCancel) {
    if (scratch_name[0] != '\0')
      copy_name(hex_name, scratch_name);
    else
      ui_error("Could not open file or no hex file");
  }
  ui_redraw_desktop();
}

void debugger_engine::input_file_selected(uint16_t closing_command) {
  if (closing_command != command::cmCancel) {
    if (scratch_name[0] != '\0') {
      copy_name(input_name, scratch_name);
      ui_warning("new inputfile selected");
    } else {
      ui_warning("inputfile cleared");
    }
  }
  ui_redraw_desktop();
}

void debugger_engine::log_file_selected(uint16_t closing_command) {
  if (closing_command != command::cmCancel) {
    if (scratch_name[0] != '\0') {
      copy_name(log_name, scratch_name);
      ui_warning("new outputfile selected");
    } else {
      ui_warning("outputfile cleared");
    }
  }
  ui_redraw_desktop();
}

uint16_t debugger_engine::enable_disable_result(uint16_t closing_command, uint16_t check_boxes) {
  // The boxes start all marked; a cancelled dialog performs all three actions.
  return closing_command == command::cmOK ? check_boxes : 0x00FF;
}

void debugger_engine::config_environment(uint16_t result) {
  if (result & 0x01) load_hex_name();
  const bool input = (result & 0x02) != 0 && usable_input("input event file", input_name);
  chip_.event_manager.set_input(input ? input_name : "");
  const bool log = (result & 0x04) != 0 && usable_output("log file", log_name);
  chip_.event_manager.set_output(log ? log_name : "");
  ui_redraw_desktop();
}

void debugger_engine::file_problem(const char* what, const char* name, const std::string& why) {
  file_problems_.push_back(std::string("Cannot use ") + what + " " + name + ": " + why);
  if (!collecting_file_problems_) end_file_problems();
}

void debugger_engine::end_file_problems() {
  collecting_file_problems_ = false;
  if (file_problems_.empty()) return;
  const std::vector<std::string> lines = std::move(file_problems_);
  file_problems_.clear();
  ui_file_problems(lines);
}

// An empty name is no file: the loader and the event manager decide what
// that does.
bool debugger_engine::usable(const char* what, const char* name, std::string (*problem)(const char*, const file_use&)) {
  if (!check_files || name[0] == '\0') return true;
  const std::string why = problem(name, {});
  if (why.empty()) return true;
  file_problem(what, name, why);
  return false;
}

bool debugger_engine::usable_input(const char* what, const char* name) {
  return usable(what, name, input_file_problem);
}

bool debugger_engine::usable_output(const char* what, const char* name) {
  return usable(what, name, output_file_problem);
}

void debugger_engine::load_hex_name() {
  // Refused: the program in memory stays, and the box says whose it is not.
  if (!usable_input("HEX file", hex_name)) return;
  chip_.load_hex(hex_name, chip_.code.data, chip_.code.low, chip_.code.high);
  // A file that opens but fails on the way is not a loaded program either
  // (the loader records no name), also when it is the one loaded before.
  if (check_files && hex_name[0] != '\0' && chip_.hex_read_failed) file_problem("HEX file", hex_name, "read error");
  if (symbols.extra_files.empty() && !symbols.beside_program) return;
  symbols.reload(hex_name);
  std::vector<std::string> problems = symbols.errors;
  problems.insert(problems.end(), symbols.warnings.begin(), symbols.warnings.end());
  if (!problems.empty()) ui_symbol_problems(problems);
}
