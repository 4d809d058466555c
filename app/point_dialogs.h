// The dialogs over the stop tables: "Change Breakpoints", "Change
// Watchpoints", "Change Logpoints" (16 rows of a check box and a four-digit
// address each) and "Select Log File Items" (the interrupt starts that go
// into the log file). Each starts from the records, changes them only on
// OK and answers the closing command.
//
// A marked row whose address field holds no hexadecimal digit leaves its
// record exactly as it was: nothing was typed that could be set.
#pragma once

#include <cstdint>

#include "engine/chip.h"

uint16_t run_breakpoint_dialog(chip_type& chip);
uint16_t run_watchpoint_dialog(chip_type& chip);
uint16_t run_logpoint_dialog(chip_type& chip);
uint16_t run_log_items_dialog(chip_type& chip);
