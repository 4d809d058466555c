/*
 * Binds timer 2 to its registers, flags and pins, and samples both pins.
 */
#include "periph/Timer8032.h"

Timer8032::Timer8032(byte_index th2_, byte_index tl2_, byte_index rcap2h_, byte_index rcap2l_, bit_index tf2_,
                     bit_index exf2_, bit_index exen2_, bit_index tr2_, bit_index ct2_, bit_index cprl2_,
                     bit_index t2ex_pin_, bit_index t2_pin_)
    : th2(th2_),
      tl2(tl2_),
      rcap2h(rcap2h_),
      rcap2l(rcap2l_),
      tf2(tf2_),
      exf2(exf2_),
      exen2(exen2_),
      tr2(tr2_),
      ct2(ct2_),
      cprl2(cprl2_),
      t2ex_pin(t2ex_pin_),
      t2_pin(t2_pin_) {
  // Left at 0, a T2 pin already high would pass for a rising edge at the first update.
  t2ex_pin_before = t2ex_pin.test();
  t2_pin_before = t2_pin.test();
}
