// Timers/counters 0 and 1: TH:TL counting machine cycles or T-pin rising
// edges, in the four modes of their two mode bits, setting the overflow flag.
#pragma once

#include <cstdint>

#include "core/instruction_info.h"
#include "periph/sfr.h"
#include "periph/timer_reload.h"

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

  Timer(byte_index th_, byte_index tl_, bit_index tf_, bit_index tr_, bit_index gate_, bit_index ct_, bit_index m0_,
        bit_index m1_, bit_index int_pin_, bit_index t_pin_);

  // The bits through the references.
  struct references {
    const Timer& t;
    uint8_t t_pin() const { return t.t_pin.test(); }
    uint8_t int_pin() const { return t.int_pin.test(); }
    uint8_t gate() const { return t.gate.test(); }
    uint8_t tr() const { return t.tr.test(); }
    uint8_t ct() const { return t.ct.test(); }
    uint8_t m0() const { return t.m0.test(); }
    uint8_t m1() const { return t.m1.test(); }
    uint8_t& tl() const { return t.tl.byte(); }
    uint8_t& th() const { return t.th.byte(); }
    void set_tf() const { t.tf.set(); }
  };
  references bits() const { return references{*this}; }

  uint8_t update(uint8_t opcode) override { return update_through(bits(), opcode); }
  // The same update with its bits and bytes reached through `bits`: the
  // references above (any wiring), or places fixed at compile time for a
  // timer wired as the chip wires its own (one load each, no pointer).
  template <class Bits>
  uint8_t update_through(const Bits& bits, uint8_t opcode);
  // Its pins, GATE, C/T and TR.
  bool add_wake_bytes(wake_bytes& bytes) const override {
    return bytes.add(t_pin) && bytes.add(int_pin) && bytes.add(gate) && bytes.add(ct) && bytes.add(tr);
  }

  // True after an update that counted nothing: until one of its pins, GATE,
  // C/T or TR changes, the next update changes nothing.
  bool idle = false;

 private:
  template <class Bits>
  uint8_t count(const Bits& bits, unsigned n);
};

// Inline, so the chip's step can take the whole update into its own body.
template <class Bits>
inline uint8_t Timer::update_through(const Bits& bits, uint8_t opcode) {
  const uint8_t pin = bits.t_pin();
  // With GATE set the INT pin alone decides; TR is not consulted.
  const bool runs = bits.gate() ? bits.int_pin() != 0 : bits.tr() != 0;
  unsigned n = 0;
  if (runs) {
    if (!bits.ct())
      n = instruction_info[opcode].cycles;
    else if (t_pin_before == 0 && pin)
      n = 1;
  }
  // Followed whether the timer runs or not, so an edge seen while stopped is
  // not counted later. Stored only when it changed: a stopped timer then
  // writes nothing at all.
  if (t_pin_before != pin) t_pin_before = pin;
  idle = n == 0;
  return n == 0 ? 0 : count(bits, n);
}

// TH:TL advanced by n counts in the mode of M1:M0.
template <class Bits>
inline uint8_t Timer::count(const Bits& bits, unsigned n) {
  uint8_t& tl_byte = bits.tl();
  const unsigned s = tl_byte + n;
  // Below a carry out of TL every mode only advances TL.
  if (s <= 0xFF) {
    tl_byte = static_cast<uint8_t>(s);
    return 0;
  }
  uint8_t& th_byte = bits.th();
  const unsigned mode = (bits.m0() ? 1u : 0u) + (bits.m1() ? 2u : 0u);
  switch (mode) {
    case 0:  // 13 bits: all of TL below five bits of TH
      th_byte = static_cast<uint8_t>(th_byte + 1);
      tl_byte = static_cast<uint8_t>(s);
      if (th_byte <= 0x1F) return 0;
      bits.set_tf();
      th_byte = 0x00;
      return 1;
    case 1:  // 16 bits
      th_byte = static_cast<uint8_t>(th_byte + 1);
      tl_byte = static_cast<uint8_t>(s);
      if (th_byte != 0x00) return 0;
      bits.set_tf();
      return 1;
    case 2:  // 8-bit auto-reload; counts past the overflow carry into TL
      bits.set_tf();
      tl_byte = static_cast<uint8_t>(reloaded(th_byte, s - 256, 0x100));
      return 1;
    default:  // mode 3: TL alone counts, TH is left alone
      bits.set_tf();
      tl_byte = static_cast<uint8_t>(s);
      return 1;
  }
}
