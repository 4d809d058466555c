// Timer/counter 2: TH2:TL2 counting machine cycles or T2-pin rising edges,
// with auto-reload from or capture into RCAP2H:RCAP2L, and T2EX falling edges.
#pragma once

#include <cstdint>

#include "core/instruction_info.h"
#include "periph/sfr.h"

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

  uint8_t update(uint8_t opcode) override;
  // Its pins and TR2.
  bool add_wake_bytes(wake_bytes& bytes) const override {
    return bytes.add(t2_pin.where()) && bytes.add(t2ex_pin.where()) && bytes.add(tr2.where());
  }

  // True after an update with TR2 clear: until the bytes of the pins or of
  // TR2 change, the next update changes nothing.
  bool idle = false;

 private:
  uint8_t run(uint8_t opcode, uint8_t t2, uint8_t t2ex);
};

// Inline, so the chip's step can take the whole update into its own body.
inline uint8_t Timer8032::update(uint8_t opcode) {
  // Timer 2 never writes P1, nor the T2CON bits it reads (only TF2 and EXF2),
  // so the levels taken here hold for the whole update.
  const uint8_t t2 = t2_pin.test();
  const uint8_t t2ex = t2ex_pin.test();
  idle = tr2.test() == 0;
  const uint8_t overflow = idle ? 0 : run(opcode, t2, t2ex);
  // Followed on every call, so edges while stopped are never seen later;
  // stored only when they changed, so a stopped timer writes nothing.
  if (t2_pin_before != t2) t2_pin_before = t2;
  if (t2ex_pin_before != t2ex) t2ex_pin_before = t2ex;
  return overflow;
}

// The update of a running timer 2: the count, then the T2EX edge.
inline uint8_t Timer8032::run(uint8_t opcode, uint8_t t2, uint8_t t2ex) {
  uint8_t overflow = 0;
  const bool capture = cprl2.test() != 0;
  unsigned n = 0;
  if (!ct2.test())
    n = instruction_info[opcode].cycles;
  else if (t2_pin_before == 0 && t2)
    n = 1;
  if (n != 0) {
    uint8_t& tl2_byte = tl2.byte();
    const uint8_t low = tl2_byte;
    const unsigned s = low + n;
    if (s <= 0xFF) {
      tl2_byte = static_cast<uint8_t>(s);
    } else {
      th2.add(1);
      if (th2.read() != 0x00) {
        tl2_byte = static_cast<uint8_t>(s);
      } else {
        tf2.set();
        overflow = 1;
        if (!capture) {
          tl2_byte = static_cast<uint8_t>(rcap2l.read() + (s - 256));
          th2.write(rcap2h.read());
        } else {
          // TL2 does not advance in the capturing update.
          rcap2l.write(low);
          rcap2h.write(th2.read());
        }
      }
    }
  }
  if (t2ex_pin_before != 0 && !t2ex && exen2.test()) {
    exf2.set();
    if (!capture) {
      tl2.write(rcap2l.read());
      th2.write(rcap2h.read());
    } else {
      rcap2l.write(tl2.read());
      rcap2h.write(th2.read());
    }
  }
  return overflow;
}
