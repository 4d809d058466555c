// Environment files at the application level: the three selected names,
// the 48 point records and the log selection, 52 text lines.
#include <optional>
#include <string>

#include "engine/debugger_engine.h"
#include "engine/file_check.h"
#include "core/environment_line.h"

bool debugger_engine::save_environment(const char* file_name) {
  const std::string names[3] = {hex_name, input_name, log_name};
  std::string error;
  const std::optional<std::string> text =
      format_environment(names, chip_.environment_records(), chip_.log_selection, error);
  if (text && check_files) error = output_file_problem(file_name);  // a FIFO is not opened
  const bool written = text && error.empty() && write_environment_file(file_name, *text, error);
  environment_error = written ? std::string() : error;
  if (!written && check_files && !error.empty())
    ui_error((std::string("Could not save environment file ") + file_name + ": " + error).c_str());
  return written;
}

bool debugger_engine::load_environment(const char* file_name) {
  // Read and checked whole before anything is applied: a damaged file
  // changes nothing.
  std::string text;
  std::string error;
  std::optional<environment_text> parsed;
  if (check_files) error = input_file_problem(file_name);  // interactively a regular file only
  if (error.empty() && read_environment_file(file_name, text, error)) parsed = parse_environment(text, error);
  environment_error = parsed ? std::string() : error;
  if (!parsed) {
    // With the other start-up files' problems in one box, or a box of its own.
    if (check_files && !error.empty()) file_problem("environment file", file_name, error);
    return false;
  }
  // The name lines are taken as they are, empty ones included: the loader
  // and the event manager decide what an empty or missing file does.
  char(*const fields[])[kNameFieldSize] = {&hex_name, &input_name, &log_name};
  for (std::size_t k = 0; k < parsed->names.size(); ++k) copy_name(*fields[k], parsed->names[k].c_str());
  if (parsed->names.size() > 0) load_hex_name();
  if (parsed->names.size() > 1 && usable_input("input event file", input_name))
    chip_.event_manager.set_input(input_name);
  if (parsed->names.size() > 2 && usable_output("log file", log_name)) chip_.event_manager.set_output(log_name);
  // The records the file has lines for; a short file leaves the rest alone.
  environment_text records = std::move(*parsed);
  records.names.clear();
  chip_.apply_environment(records);
  return true;
}

// The commands claim success only when the file was written or read; a
// failure has shown its own box by then (interactively).
void debugger_engine::save_environment_selected(uint16_t closing_command) {
  if (closing_command == command::cmCancel || scratch_name[0] == '\0') return;
  copy_name(env_name, scratch_name);
  if (save_environment(env_name)) ui_warning("environment file saved");
}

void debugger_engine::load_environment_selected(uint16_t closing_command) {
  if (closing_command != command::cmCancel && scratch_name[0] != '\0') {
    copy_name(env_name, scratch_name);
    if (load_environment(env_name)) ui_warning("new environment loaded");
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
