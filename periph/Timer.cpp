#include "periph/Timer.h"

Timer::Timer(byte_index th_, byte_index tl_, bit_index tf_, bit_index tr_, bit_index gate_, bit_index ct_,
             bit_index m0_, bit_index m1_, bit_index int_pin_, bit_index t_pin_)
    : th(th_), tl(tl_), tf(tf_), tr(tr_), gate(gate_), ct(ct_), m0(m0_), m1(m1_), int_pin(int_pin_), t_pin(t_pin_) {
  // Taken from the port at build time (0xFF after reset), so a counter needs
  // to see its pin low once before it can count an edge.
  t_pin_before = t_pin.test();
}
