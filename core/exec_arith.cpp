// Arithmetic and logic. The flags an instruction changes are computed
// together and PSW is written once, then the accumulator: the same bytes,
// and the same IE/IP mark, as writing the flags one by one.
#include "core/processor.h"

using namespace sfr_address;

namespace {

constexpr uint8_t kCyMask = 0x80, kAcMask = 0x40, kOvMask = 0x04;

uint8_t flag_bits(bool cy, bool ac, bool ov) {
  return static_cast<uint8_t>((cy ? kCyMask : 0) | (ac ? kAcMask : 0) | (ov ? kOvMask : 0));
}

}  // namespace

// PSW with the bits of `mask` replaced by those of `flags`, in one write.
void processor::write_flags(uint8_t mask, uint8_t flags) {
  write_direct(PSW, static_cast<uint8_t>((read_direct(PSW) & ~mask) | flags));
}

void processor::alu_add(uint8_t v) {
  const uint8_t a = acc();
  const uint8_t s = static_cast<uint8_t>(a + v);
  const bool cy = s < a;
  const bool c6 = (s & 0x7F) < (a & 0x7F);
  write_flags(kCyMask | kAcMask | kOvMask, flag_bits(cy, (s & 0x0F) < (a & 0x0F), cy != c6));
  set_acc(s);
}

void processor::alu_addc(uint8_t v) {
  const uint8_t a = acc();
  const int c = carry() ? 1 : 0;
  const bool cy = a + v + c > 0xFF;
  const bool c6 = (a & 0x7F) + (v & 0x7F) + c > 0x7F;
  write_flags(kCyMask | kAcMask | kOvMask, flag_bits(cy, (a & 0x0F) + (v & 0x0F) + c > 0x0F, cy != c6));
  set_acc(static_cast<uint8_t>(a + v + c));
}

void processor::alu_subb(uint8_t v) {
  const uint8_t a = acc();
  const int c = carry() ? 1 : 0;
  const bool cy = a - v - c < 0;
  const bool b6 = (a & 0x7F) - (v & 0x7F) - c < 0;
  write_flags(kCyMask | kAcMask | kOvMask, flag_bits(cy, (a & 0x0F) - (v & 0x0F) - c < 0, cy != b6));
  set_acc(static_cast<uint8_t>(a - v - c));
}

// Nibbles 0x8 to 0xF name a register. Nibbles 0x2 and 0x3 don't arrive here, since logic handles
// them itself.
uint8_t processor::accumulator_operand(uint8_t op, uint16_t at) {
  switch (op & 0x0F) {
    case 0x4: return operand(at, 1);
    case 0x5: return read_direct(operand(at, 1));
    case 0x6:
    case 0x7: return read_indirect(ri(op));
    default: return reg(op);
  }
}

void processor::arith_a(uint8_t op, uint16_t at) {
  // Fetched before any flag is written, so an operand that is PSW itself is read with its old
  // flags.
  const uint8_t v = accumulator_operand(op, at);
  switch (op >> 4) {
    case 0x2: alu_add(v); break;
    case 0x3: alu_addc(v); break;
    default: alu_subb(v); break;
  }
}

void processor::logic(uint8_t op, uint16_t at) {
  const uint8_t kind = static_cast<uint8_t>(op >> 4);  // 4 ORL, 5 ANL, 6 XRL
  auto apply = [kind](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(kind == 0x4 ? (x | y) : kind == 0x5 ? (x & y) : (x ^ y));
  };
  switch (op & 0x0F) {
    case 0x2: {
      const uint8_t b1 = operand(at, 1);
      write_direct(b1, apply(read_direct(b1), acc()));
      break;
    }
    case 0x3: {
      const uint8_t b1 = operand(at, 1);
      write_direct(b1, apply(read_direct(b1), operand(at, 2)));
      break;
    }
    // Here the accumulator is the destination; the two cases above write a direct byte instead.
    default: {
      const uint8_t a = acc();
      set_acc(apply(a, accumulator_operand(op, at)));
      break;
    }
  }
}

// INC and DEC change no flag; INC @Ri changes the byte Ri addresses.
void processor::inc_dec(uint8_t op, uint16_t at) {
  const bool up = op < 0x10;
  if ((op & 0x0F) == 0x5) {
    const uint8_t b1 = operand(at, 1);
    up ? add_direct(b1, 1) : subtract_direct(b1, 1);
  } else {
    const uint8_t address = ri(op);
    up ? add_indirect(address, 1) : subtract_indirect(address, 1);
  }
}

void processor::inc_dptr() {
  add_direct(DPL, 1);
  if (read_direct(DPL) == 0x00) add_direct(DPH, 1);
}

void processor::rl_a() {
  const uint8_t a = acc();
  set_acc(static_cast<uint8_t>(a << 1 | a >> 7));
}

void processor::rr_a() {
  const uint8_t a = acc();
  set_acc(static_cast<uint8_t>(a >> 1 | (a & 1) << 7));
}

// The carry is written only when it changes.
void processor::rlc_a() {
  const uint8_t a = acc();
  const bool old_cy = carry();
  const bool out = (a & 0x80) != 0;
  if (out != old_cy) write_carry(out);
  // The carry saved before the write enters at bit 0: 0x80 with CY clear becomes 0x00 with CY set.
  set_acc(static_cast<uint8_t>(a << 1 | (old_cy ? 1 : 0)));
}

void processor::rrc_a() {
  const uint8_t a = acc();
  const bool old_cy = carry();
  const bool out = (a & 0x01) != 0;
  if (out != old_cy) write_carry(out);
  set_acc(static_cast<uint8_t>(a >> 1 | (old_cy ? 0x80 : 0)));
}

void processor::swap_a() {
  const uint8_t t = acc();
  set_acc(static_cast<uint8_t>(t << 4 | t >> 4));
}

// CY and OV cleared, OV set for a product above 0xFF.
void processor::mul_ab() {
  const unsigned p = acc() * read_direct(B);
  set_acc(static_cast<uint8_t>(p));
  write_direct(B, static_cast<uint8_t>(p >> 8));
  write_flags(kCyMask | kOvMask, p > 0xFF ? kOvMask : 0);
}

// CY and OV cleared, OV set for a division by zero, which changes nothing else.
void processor::div_ab() {
  const uint8_t a = acc();
  const uint8_t b = read_direct(B);
  write_flags(kCyMask | kOvMask, b == 0 ? kOvMask : 0);
  if (b == 0) return;
  set_acc(static_cast<uint8_t>(a / b));
  write_direct(B, static_cast<uint8_t>(a % b));
}

// Never clears CY, never touches AC or OV; writes nothing when there is
// nothing to adjust.
void processor::da_a() {
  const uint8_t a = acc();
  uint8_t result = a;
  bool set_cy = false;
  bool adjusted = false;
  if ((a & 0x0F) > 9 || test_bit(kAC) != 0) {
    set_cy = a > 0xF9;
    result = static_cast<uint8_t>(result + 6);
    adjusted = true;
  }
  if (result > 0x9F || set_cy || carry()) {
    set_cy = set_cy || result > 0x9F;
    result = static_cast<uint8_t>(result + 0x60);
    adjusted = true;
  }
  if (set_cy) write_flags(kCyMask, kCyMask);
  if (adjusted) set_acc(result);
}
