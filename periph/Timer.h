// Timers/counters 0 and 1: TH:TL counting machine cycles or T-pin rising
// edges, in the four modes of their two mode bits, setting the overflow flag.
#pragma once

#include <cstdint>

#include "core/instruction_info.h"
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

 private:
  // As wired on the chip, GATE, C/T, M0 and M1 are bits of one byte (TMOD)
  // and both pins bits of one port: an update then reads each byte once.
  bool one_mode_byte_ = false;
  bool one_port_byte_ = false;
};

// Inline, so the chip's step can take the whole update into its own body.
inline uint8_t Timer::update(uint8_t opcode) {
  // Every read comes before the first write, so a byte read once at the
  // start holds for all the bits taken from it.
  const uint8_t port = t_pin.byte();
  const uint8_t tmod = gate.byte();
  const bool one_mode = one_mode_byte_;
  auto mode_bit = [&](const bit_index& b) -> uint8_t { return one_mode ? tmod & b.mask : b.test(); };
  const uint8_t pin = port & t_pin.mask;
  // With GATE set the INT pin alone decides; TR is not consulted.
  bool runs;
  if (tmod & gate.mask)
    runs = (one_port_byte_ ? port & int_pin.mask : int_pin.test()) != 0;
  else
    runs = tr.test() != 0;
  unsigned n = 0;
  if (runs) {
    if (!mode_bit(ct))
      n = instruction_info[opcode].cycles;
    else if (t_pin_before == 0 && pin)
      n = 1;
  }
  // Followed whether the timer runs or not, so an edge seen while stopped is
  // not counted later.
  t_pin_before = pin;
  if (n == 0) return 0;

  uint8_t& tl_byte = tl.byte();
  const unsigned s = tl_byte + n;
  // Below a carry out of TL every mode only advances TL.
  if (s <= 0xFF) {
    tl_byte = static_cast<uint8_t>(s);
    return 0;
  }
  uint8_t overflow = 0;
  const unsigned mode = (mode_bit(m0) ? 1u : 0u) + (mode_bit(m1) ? 2u : 0u);
  switch (mode) {
    case 0:  // 13 bits: all of TL below five bits of TH
      th.add(1);
      if (th.read() > 0x1F) {
        tf.set();
        overflow = 1;
        th.write(0x00);
      }
      tl_byte = static_cast<uint8_t>(s);
      break;
    case 1:  // 16 bits
      th.add(1);
      if (th.read() == 0x00) {
        tf.set();
        overflow = 1;
      }
      tl_byte = static_cast<uint8_t>(s);
      break;
    case 2:  // 8-bit auto-reload; counts past the overflow carry into TL
      tf.set();
      overflow = 1;
      tl_byte = static_cast<uint8_t>(th.read() + (s - 256));
      break;
    default:  // mode 3: TL alone counts, TH is left alone
      tf.set();
      overflow = 1;
      tl_byte = static_cast<uint8_t>(s);
      break;
  }
  return overflow;
}
