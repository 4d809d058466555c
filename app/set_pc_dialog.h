// The value dialogs of run control: "Set PC" (four hexadecimal digits), the
// same for the address a till-PC run stops at, and "Set CLOCK" (eight). Each starts from the given value and, unless
// cancelled, reads back what was typed; with no digit typed the value stays.
#pragma once

#include <cstdint>

// Both answer the command that closed the dialog (cmOK or cmCancel).
uint16_t run_set_pc_dialog(uint16_t& value);
// "Run till PC" or "Animate till PC": asks where to stop; the PC stays.
uint16_t run_till_pc_dialog(bool animate, uint16_t& value);
uint16_t run_set_clock_dialog(uint32_t& value);
