// Timer/counter 2: TH2:TL2 counting machine cycles or T2-pin rising edges,
// with auto-reload from or capture into RCAP2H:RCAP2L, and T2EX falling edges.
#pragma once

#include <cstdint>

#include "core/instruction_info.h"
#include "periph/sfr.h"
#include "periph/timer_reload.h"

class Timer8032 final : public SFR {
 public:
  uint8_t t2_pin_before = 0;  // T2 pin level after the previous update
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

  Timer8032(byte_index th2_, byte_index tl2_, byte_index rcap2h_, byte_index rcap2l_, bit_index tf2_, bit_index exf2_,
            bit_index exen2_, bit_index tr2_, bit_index ct2_, bit_index cprl2_, bit_index t2ex_pin_, bit_index t2_pin_);

  // The bits through the references.
  struct references {
    const Timer8032& t;
    uint8_t t2_pin() const { return t.t2_pin.test(); }
    uint8_t t2ex_pin() const { return t.t2ex_pin.test(); }
    uint8_t tr2() const { return t.tr2.test(); }
    uint8_t ct2() const { return t.ct2.test(); }
    uint8_t cprl2() const { return t.cprl2.test(); }
    uint8_t exen2() const { return t.exen2.test(); }
    uint8_t& tl2() const { return t.tl2.byte(); }
    uint8_t& th2() const { return t.th2.byte(); }
    uint8_t& rcap2l() const { return t.rcap2l.byte(); }
    uint8_t& rcap2h() const { return t.rcap2h.byte(); }
    void set_tf2() const { t.tf2.set(); }
    void set_exf2() const { t.exf2.set(); }
  };
  references bits() const { return references{*this}; }

  uint8_t update(uint8_t opcode) override { return update_through(bits(), opcode); }
  // The same update with its bits and bytes reached through `bits`: the
  // references above (any wiring), or places fixed at compile time for a
  // timer wired as the chip wires its own.
  template <class Bits>
  uint8_t update_through(const Bits& bits, uint8_t opcode);
  // Its pins and TR2.
  bool add_wake_bytes(wake_bytes& bytes) const override {
    return bytes.add(t2_pin) && bytes.add(t2ex_pin) && bytes.add(tr2);
  }

  // True after an update with TR2 clear: until its pins or TR2 change, the
  // next update changes nothing.
  bool idle = false;

 private:
  template <class Bits>
  uint8_t run(const Bits& bits, uint8_t opcode, uint8_t t2, uint8_t t2ex);
};

// Inline, so the chip's step can take the whole update into its own body.
template <class Bits>
inline uint8_t Timer8032::update_through(const Bits& bits, uint8_t opcode) {
  // Timer 2 never writes P1, nor the T2CON bits it reads (only TF2 and EXF2),
  // so the levels taken here hold for the whole update.
  const uint8_t t2 = bits.t2_pin();
  const uint8_t t2ex = bits.t2ex_pin();
  idle = bits.tr2() == 0;
  const uint8_t overflow = idle ? 0 : run(bits, opcode, t2, t2ex);
  // Followed on every call, so edges while stopped are never seen later;
  // stored only when they changed, so a stopped timer writes nothing.
  if (t2_pin_before != t2) t2_pin_before = t2;
  if (t2ex_pin_before != t2ex) t2ex_pin_before = t2ex;
  return overflow;
}

// The update of a running timer 2: the count, then the T2EX edge.
template <class Bits>
inline uint8_t Timer8032::run(const Bits& bits, uint8_t opcode, uint8_t t2, uint8_t t2ex) {
  uint8_t overflow = 0;
  const bool capture = bits.cprl2() != 0;
  unsigned n = 0;
  if (!bits.ct2())
    n = instruction_info[opcode].cycles;
  else if (t2_pin_before == 0 && t2)
    n = 1;
  uint8_t& tl2_byte = bits.tl2();
  uint8_t& th2_byte = bits.th2();
  uint8_t& rcap2l_byte = bits.rcap2l();
  uint8_t& rcap2h_byte = bits.rcap2h();
  if (n != 0) {
    const uint8_t low = tl2_byte;
    const unsigned s = low + n;
    if (s <= 0xFF) {
      tl2_byte = static_cast<uint8_t>(s);
    } else {
      th2_byte = static_cast<uint8_t>(th2_byte + 1);
      if (th2_byte != 0x00) {
        tl2_byte = static_cast<uint8_t>(s);
      } else {
        bits.set_tf2();
        overflow = 1;
        if (!capture) {
          const unsigned value = reloaded(static_cast<unsigned>(rcap2h_byte << 8 | rcap2l_byte), s - 256, 0x10000);
          tl2_byte = static_cast<uint8_t>(value);
          th2_byte = static_cast<uint8_t>(value >> 8);
        } else {
          // TL2 does not advance in the capturing update.
          rcap2l_byte = low;
          rcap2h_byte = th2_byte;
        }
      }
    }
  }
  if (t2ex_pin_before != 0 && !t2ex && bits.exen2()) {
    bits.set_exf2();
    if (!capture) {
      tl2_byte = rcap2l_byte;
      th2_byte = rcap2h_byte;
    } else {
      rcap2l_byte = tl2_byte;
      rcap2h_byte = th2_byte;
    }
  }
  return overflow;
}
