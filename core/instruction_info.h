// The one opcode table: length, machine cycles and mnemonic text of every
// opcode. The executor, the disassembler, run control, the peripherals, the
// views and the tests all read it.
#pragma once

#include <array>
#include <cstdint>

struct instruction_row {
  uint16_t length;  // bytes, 1 to 3
  uint16_t cycles;  // machine cycles, 1, 2 or 4
  char text[16];    // mnemonic and the operand text that needs no operand byte
};

extern const instruction_row instruction_info[256];

// The opcodes whose execute() result is the new program counter as it stands
// (jumps, calls, returns, conditional branches, CJNE, DJNZ).
inline constexpr std::array<uint8_t, 50> control_transfer_opcodes = {
    0x01, 0x02, 0x10, 0x11, 0x12, 0x20, 0x21, 0x22, 0x30, 0x31, 0x32, 0x40, 0x41,
    0x50, 0x51, 0x60, 0x61, 0x70, 0x71, 0x73, 0x80, 0x81, 0x91, 0xA1, 0xB1, 0xB4,
    0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC1, 0xD1,
    0xD5, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE1, 0xF1};

// Lookup by opcode for the per-instruction path.
inline constexpr std::array<bool, 256> is_control_transfer = [] {
  std::array<bool, 256> table{};
  for (uint8_t op : control_transfer_opcodes) table[op] = true;
  return table;
}();
