// Control transfer and the bit operations on the carry. Every target is
// computed modulo 65,536; relative offsets are two's complement.
#include "core/processor.h"

void processor::push_return(uint16_t back) {
  push(static_cast<uint8_t>(back));
  push(static_cast<uint8_t>(back >> 8));
}

uint16_t processor::ret() {
  const uint8_t high = pop();
  const uint8_t low = pop();
  return static_cast<uint16_t>(high << 8 | low);
}

uint16_t processor::reti() {
  const uint16_t back = ret();
  // Ends the running interrupt level after the return address has been popped; this is the only
  // difference from ret.
  iip.finish();
  return back;
}

uint16_t processor::jbc(uint16_t at) {
  const uint8_t b = operand(at, 1);
  const bool set = test_bit(b) != 0;
  if (set) clear_bit(b);
  return branch<0x10>(set, at);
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
  const uint16_t next = branch<0xB4>(first != second, at);
  write_carry(first < second);
  return next;
}

uint16_t processor::djnz_direct(uint16_t at) {
  const uint8_t b1 = operand(at, 1);
  const uint8_t v = static_cast<uint8_t>(read_direct(b1) - 1);
  write_direct(b1, v);
  return branch<0xD5>(v != 0, at);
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
  // True when the bit, after the optional inversion, is 1: a clear bit with inverted set gives CY
  // = 1.
  if (bit != inverted) set_bit(kCY);
}
