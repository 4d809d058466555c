// The application's file dialogs and the enable/disable dialog of Config
// environment.
#pragma once

#include <cstdint>
#include <string>

#include "engine/debugger_engine.h"

// The file dialog of the kind: its wildcard in the name field, its title,
// "~N~ame", Open (and Clear but for the environment file), history 100,
// help context 10 while open. On Open the chosen path goes into `name` as
// name_for_field gives it; Clear empties `name`; Cancel leaves it alone. A
// path that does not fit the name field is refused with an error box and
// answered as Cancel.
uint16_t select_file(file_kind kind, char (&name)[kNameFieldSize]);

// The dialog's settings, for the tests.
struct file_dialog_kind {
  const char* wildcard;
  const char* title;
  bool clear_button;
};
const file_dialog_kind& file_dialog_settings(file_kind kind);

inline constexpr uint8_t kFileHistoryId = 100;
inline constexpr const char* kNameTooLong = "File name too long (at most 255 characters)";

// "Select Enable/Disable": the three check boxes (start value 0x00FF) and
// the current selection, help context 1 while open. Answers the closing
// command; `boxes` receives the check boxes' value on OK.
uint16_t run_enable_disable_dialog(const debugger_engine& engine, uint16_t& boxes);

// Change dir: the change-directory dialog, help context 13 while open.
uint16_t run_change_dir_dialog();
