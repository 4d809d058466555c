// The processor's data spaces on stores of their own, for the arcnet tests
// and benchmarks that need no whole chip.
#pragma once

#include <cstdint>
#include <vector>

#include "core/data_mem.h"

// The processor's three data spaces with the bounds the chip gives them and
// P1 = P3 = 0xFF as after a reset.
struct chip_spaces {
  std::vector<uint8_t> idata_store = std::vector<uint8_t>(256);
  std::vector<uint8_t> sfr_store = std::vector<uint8_t>(256);
  std::vector<uint8_t> xdata_store = std::vector<uint8_t>(65536);
  IData_mem idata;
  SFR_mem sfr;
  EXTERNAL_DATA xdata;

  chip_spaces() {
    idata.data = idata_store.data();
    idata.low = 0x00;
    idata.high = 0x80;
    sfr.data = sfr_store.data();
    sfr.low = 0x80;
    sfr.high = 0xFF;
    xdata.data = xdata_store.data();
    xdata.low = 0x0000;
    xdata.high = 0xFFFF;
    sfr.byte_at(0x90) = 0xFF;
    sfr.byte_at(0xB0) = 0xFF;
  }

  // What a MOVX through DPTR or @Ri (opcodes E0, E2, E3, F0, F2, F3) at
  // address `a` does itself, register bank `bank` selected: a write stores
  // `v`, a read loads A.
  void movx(uint8_t op, uint16_t a, uint8_t v, uint8_t bank) {
    sfr.byte_at(0xD0) = bank;
    if (op == 0xE0 || op == 0xF0) {
      sfr.byte_at(0x83) = static_cast<uint8_t>(a >> 8);
      sfr.byte_at(0x82) = static_cast<uint8_t>(a);
    } else {
      sfr.byte_at(0xA0) = static_cast<uint8_t>(a >> 8);
      idata.byte_at(static_cast<uint16_t>(bank + (op & 1))) = static_cast<uint8_t>(a);
    }
    if (op & 0x10) {
      sfr.byte_at(0xE0) = v;
      xdata.byte_at(a) = v;
    } else {
      sfr.byte_at(0xE0) = xdata.byte_at(a);
    }
  }
};
