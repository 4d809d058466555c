// A bare special-function-register space for testing peripherals on their own.
#pragma once

#include <cstdint>

#include "core/data_mem.h"
#include "periph/sfr.h"

struct sfr_space {
  uint8_t store[256] = {};
  SFR_mem sfr;

  sfr_space() {
    sfr.data = store;
    sfr.low = 0x80;
    sfr.high = 0xFF;
    store[0x90] = 0xFF;  // P1 and P3 as after reset
    store[0xB0] = 0xFF;
  }
  uint8_t& operator[](uint16_t a) { return sfr.byte_at(a); }
  bit_index bit(uint16_t a, unsigned n) { return bit_index(sfr, a, n); }
  byte_index byte(uint16_t a) { return byte_index(sfr, a); }
};

// Opcodes by their machine-cycle count.
constexpr uint8_t kOneCycle = 0x00;  // NOP
constexpr uint8_t kTwoCycles = 0xA3;  // INC DPTR
constexpr uint8_t kFourCycles = 0xA4;  // MUL AB
