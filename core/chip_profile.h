// Where the simulation may be asked to behave as a standard 8032 instead of
// as the chip: every field's default is the chip's own behaviour. Set once,
// before the reset that starts the session; a reset takes the internal data
// bounds from it, the instructions and the interrupt entry read it as they go.
#pragma once

#include <cstdint>

struct chip_profile {
  // The internal data space's high bound: 0x80 on the chip (indirect
  // 0x81..0xFF land on 0x00), 0xFF on a standard 8032.
  uint16_t iram_high = 0x80;
  // The DPTR forms of MOVC and MOVX leave DPH on P2 and DPL on P1.
  bool dptr_ports = true;
  // An interrupt entry costs the two machine cycles of a standard 8032's
  // hardware LCALL; on the chip it costs none.
  bool interrupt_entry_lcall = false;

  static constexpr chip_profile standard_8032() { return {0xFF, false, true}; }
  bool is_chip() const { return iram_high == 0x80 && dptr_ports && !interrupt_entry_lcall; }
};
