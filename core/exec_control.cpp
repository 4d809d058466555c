// Control transfer and the bit operations on the carry. Every target is
// computed modulo 65,536; relative offsets are two's complement.
#include "core/processor.h"

namespace {

uint16_t page_target(uint8_t op, uint16_t at, uint8_t low) {
  return static_cast<uint16_t>(((at + 2) & 0xF800) + (op >> 5) * 256 + low);
}
}  // namespace

uint16_t processor::ajmp(uint8_t op, uint16_t at) { return page_target(op, at, operand(at, 1)); }

uint16_t processor::acall(uint8_t op, uint16_t at) {
  const uint16_t back = static_cast<uint16_t>(at + 2);
  push_byte(static_cast<uint8_t>(back));
  push_byte(static_cast<uint8_t>(back >> 8));
  return page_target(op, at, operand(at, 1));
}

uint16_t processor::lcall(uint16_t at) {
  const uint16_t back = static_cast<uint16_t>(at + 3);
  push_byte(static_cast<uint8_t>(back));
  push_byte(static_cast<uint8_t>(back >> 8));
  return static_cast<uint16_t>(operand(at, 1) << 8 | operand(at, 2));
}

uint16_t processor::ret() {
  const uint8_t high = pop_byte();
  const uint8_t low = pop_byte();
  return static_cast<uint16_t>(high << 8 | low);
}

uint16_t processor::reti() {
  const uint16_t back = ret();
  iip.finish();
  return back;
}

uint16_t processor::jbc(uint16_t at) {
  const uint8_t b = operand(at, 1);
  const bool set = test_bit(b) != 0;
  if (set) clear_bit(b);
  return jump_relative(set, at, 3);
}

uint16_t processor::cjne(uint8_t op, uint16_t at) {
  uint8_t first;
  uint8_t second = operand(at, 1);
  switch (op) {
    case 0xB4: first = acc(); break;
    case 0xB5:
      first = acc();
      second = read_direct(second);
      break;
    case 0xB6:
    case 0xB7: first = read_indirect(ri(op)); break;
    default: first = reg(op); break;
  }
  const uint16_t next = jump_relative(first != second, at, 3);
  write_carry(first < second);
  return next;
}

uint16_t processor::djnz_direct(uint16_t at) {
  const uint8_t b1 = operand(at, 1);
  const uint8_t v = static_cast<uint8_t>(read_direct(b1) - 1);
  write_direct(b1, v);
  return jump_relative(v != 0, at, 3);
}

void processor::cpl_bit(uint8_t b) { test_bit(b) != 0 ? clear_bit(b) : set_bit(b); }

// ANL C,bit writes only to clear; ANL C,/bit rewrites CY with its own value
// when the bit is clear.
void processor::anl_c_bit(uint8_t b, bool inverted) {
  const bool bit = test_bit(b) != 0;
  if (!inverted) {
    if (!bit) clear_bit(kCY);
  } else if (bit) {
    clear_bit(kCY);
  } else {
    write_carry(carry());
  }
}

// ORL writes only to set.
void processor::orl_c_bit(uint8_t b, bool inverted) {
  const bool bit = test_bit(b) != 0;
  if (bit != inverted) set_bit(kCY);
}
