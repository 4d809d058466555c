// The two value dialogs of run control: "Set PC" (four hexadecimal digits)
// and "Set CLOCK" (eight). Each starts from the given value and, unless
// cancelled, reads back what was typed; with no digit typed the value stays.
#pragma once

#include <cstdint>

// Both answer the command that closed the dialog (cmOK or cmCancel).
uint16_t run_set_pc_dialog(uint16_t& value);
uint16_t run_set_clock_dialog(uint32_t& value);
