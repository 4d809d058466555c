#include "periph/Timer.h"

#include "core/instruction_info.h"

Timer::Timer(byte_index th_, byte_index tl_, bit_index tf_, bit_index tr_, bit_index gate_,
             bit_index ct_, bit_index m0_, bit_index m1_, bit_index int_pin_, bit_index t_pin_)
    : th(th_), tl(tl_), tf(tf_), tr(tr_), gate(gate_), ct(ct_), m0(m0_), m1(m1_),
      int_pin(int_pin_), t_pin(t_pin_) {
  // Taken from the port at build time (0xFF after reset), so a counter needs
  // to see its pin low once before it can count an edge.
  t_pin_before = t_pin.test();
}

uint8_t Timer::update(uint8_t opcode) {
  uint8_t overflow = 0;
  const unsigned mode = (m0.test() ? 1u : 0u) + (m1.test() ? 2u : 0u);
  // With GATE set the INT pin alone decides; TR is not consulted.
  const bool runs = gate.test() ? int_pin.test() != 0 : tr.test() != 0;
  if (runs) {
    unsigned n = 0;
    if (!ct.test())
      n = instruction_info[opcode].cycles;
    else if (t_pin_before == 0 && t_pin.test())
      n = 1;
    if (n != 0) {
      const uint8_t low = tl.read();
      const unsigned s = low + n;
      switch (mode) {
        case 0:  // 13 bits: all of TL below five bits of TH
          if (s > 0xFF) {
            th.add(1);
            if (th.read() > 0x1F) {
              tf.set();
              overflow = 1;
              th.write(0x00);
            }
          }
          tl.write(static_cast<uint8_t>(s));
          break;
        case 1:  // 16 bits
          if (s > 0xFF) {
            th.add(1);
            if (th.read() == 0x00) {
              tf.set();
              overflow = 1;
            }
          }
          tl.write(static_cast<uint8_t>(s));
          break;
        case 2:  // 8-bit auto-reload; counts past the overflow carry into TL
          if (s > 0xFF) {
            tf.set();
            overflow = 1;
            tl.write(static_cast<uint8_t>(th.read() + (s - 256)));
          } else {
            tl.write(static_cast<uint8_t>(s));
          }
          break;
        default:  // mode 3: TL alone counts, TH is left alone
          if (s > 0xFF) {
            tf.set();
            overflow = 1;
          }
          tl.write(static_cast<uint8_t>(s));
          break;
      }
    }
  }
  // Followed whether the timer runs or not, so an edge seen while stopped is
  // not counted later.
  t_pin_before = t_pin.test();
  return overflow;
}
