// The exit dialog "Exit korvan": three check boxes under "Save" (desktop,
// environment, option) and OK / Cancel. The marks start from `options` and
// are stored back into it unless cancelled; the application's help context
// is 17 while it is open. Answers the closing command.
#pragma once

#include <cstdint>

enum : uint16_t {
  exit_save_desktop = 0x0001,
  exit_save_environment = 0x0002,
  exit_save_option = 0x0004,
};

uint16_t run_exit_dialog(uint16_t& options);
