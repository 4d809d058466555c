// Timers/counters 0 and 1: TH:TL counting machine cycles or T-pin rising
// edges, in the four modes of their two mode bits, setting the overflow flag.
#pragma once

#include <cstdint>

#include "periph/sfr.h"

class Timer final : public SFR {
 public:
  uint8_t t_pin_before = 0;  // T pin level after the previous update (non-zero = 1)
  byte_index th;
  byte_index tl;
  bit_index tf;
  bit_index tr;
  bit_index gate;
  bit_index ct;
  bit_index m0;
  bit_index m1;
  bit_index int_pin;
  bit_index t_pin;

  Timer(byte_index th_, byte_index tl_, bit_index tf_, bit_index tr_, bit_index gate_,
        bit_index ct_, bit_index m0_, bit_index m1_, bit_index int_pin_, bit_index t_pin_);

  uint8_t update(uint8_t opcode) override;
};
