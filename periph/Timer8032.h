// Timer/counter 2: TH2:TL2 counting machine cycles or T2-pin rising edges,
// with auto-reload from or capture into RCAP2H:RCAP2L, and T2EX falling edges.
#pragma once

#include <cstdint>

#include "periph/sfr.h"

class Timer8032 final : public SFR {
 public:
  uint8_t t2_pin_before = 0;    // T2 pin level after the previous update
  uint8_t t2ex_pin_before = 0;  // T2EX pin level after the previous update
  byte_index th2;
  byte_index tl2;
  byte_index rcap2h;
  byte_index rcap2l;
  bit_index tf2;
  bit_index exf2;
  bit_index exen2;
  bit_index tr2;
  bit_index ct2;
  bit_index cprl2;
  bit_index t2ex_pin;
  bit_index t2_pin;

  Timer8032(byte_index th2_, byte_index tl2_, byte_index rcap2h_, byte_index rcap2l_,
            bit_index tf2_, bit_index exf2_, bit_index exen2_, bit_index tr2_, bit_index ct2_,
            bit_index cprl2_, bit_index t2ex_pin_, bit_index t2_pin_);

  uint8_t update(uint8_t opcode) override;
};
