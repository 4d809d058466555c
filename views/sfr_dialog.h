// "Change Special Function Registers": 27 registers by name, each in a
// two-character field; OK stores every field that starts with a
// hexadecimal digit into its register, Cancel changes nothing.
#pragma once

#include <cstdint>

class processor;

// Runs the dialog modally on the desktop; answers the command that ended
// it. The stores go straight into the SFR space's bytes (not through the
// direct write, so the IE/IP mark stays as it was).
uint16_t run_sfr_dialog(processor& chip);

inline constexpr int kSfrDialogFields = 27;
// The register of field k, in the dialog's order.
uint8_t sfr_dialog_address(int k);
