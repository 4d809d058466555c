// "Change Registers 20010": the fifteen registers of the local ARCNET
// controller in two-character fields. OK stores them into the controller's
// registers and at once into its register page of external data memory,
// so the program's next MOVX read sees them; the registers of the previous
// update (regs_before) stay, so a change of the reset bit is an edge for
// the next update.
//
// A field that does not start with a hexadecimal digit (empty, or another
// character first) leaves its register as it was, as in the SFR dialog.
#pragma once

#include <cstdint>

class contr20010;

// Runs the dialog modally on the desktop; answers the command that ended it.
uint16_t run_reg20010_dialog(contr20010& arcnet);
