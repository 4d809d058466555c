#include "periph/Timer8032.h"

#include "core/instruction_info.h"

Timer8032::Timer8032(byte_index th2_, byte_index tl2_, byte_index rcap2h_, byte_index rcap2l_,
                     bit_index tf2_, bit_index exf2_, bit_index exen2_, bit_index tr2_,
                     bit_index ct2_, bit_index cprl2_, bit_index t2ex_pin_, bit_index t2_pin_)
    : th2(th2_), tl2(tl2_), rcap2h(rcap2h_), rcap2l(rcap2l_), tf2(tf2_), exf2(exf2_),
      exen2(exen2_), tr2(tr2_), ct2(ct2_), cprl2(cprl2_), t2ex_pin(t2ex_pin_), t2_pin(t2_pin_) {
  t2ex_pin_before = t2ex_pin.test();
  t2_pin_before = t2_pin.test();
}

uint8_t Timer8032::update(uint8_t opcode) {
  uint8_t overflow = 0;
  if (tr2.test()) {
    const bool capture = cprl2.test() != 0;
    const bool counter = ct2.test() != 0;
    unsigned n = 0;
    if (!counter)
      n = instruction_info[opcode].cycles;
    else if (t2_pin_before == 0 && t2_pin.test())
      n = 1;
    if (n != 0) {
      const uint8_t low = tl2.read();
      const unsigned s = low + n;
      if (s <= 0xFF) {
        tl2.write(static_cast<uint8_t>(s));
      } else {
        th2.add(1);
        if (th2.read() != 0x00) {
          tl2.write(static_cast<uint8_t>(s));
        } else {
          tf2.set();
          overflow = 1;
          if (!capture) {
            tl2.write(static_cast<uint8_t>(rcap2l.read() + (s - 256)));
            th2.write(rcap2h.read());
          } else {
            // TL2 does not advance in the capturing update.
            rcap2l.write(low);
            rcap2h.write(th2.read());
          }
        }
      }
    }
    if (t2ex_pin_before != 0 && !t2ex_pin.test() && exen2.test()) {
      exf2.set();
      if (!capture) {
        tl2.write(rcap2l.read());
        th2.write(rcap2h.read());
      } else {
        rcap2l.write(tl2.read());
        rcap2h.write(th2.read());
      }
    }
  }
  // Followed on every call, so edges while stopped are never seen later.
  t2_pin_before = t2_pin.test();
  t2ex_pin_before = t2ex_pin.test();
  return overflow;
}
