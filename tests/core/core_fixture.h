// A reset processor with helpers to place code and read the state.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/processor.h"

inline constexpr uint8_t kA = 0xE0, kB = 0xF0, kPSW = 0xD0, kSP = 0x81, kDPL = 0x82, kDPH = 0x83;
inline constexpr uint8_t kP1 = 0x90, kP2 = 0xA0, kP3 = 0xB0, kIE = 0xA8, kIP = 0xB8, kTCON = 0x88;

inline void place_code(processor& p, uint16_t at, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) p.code.data[at++] = b;
}
