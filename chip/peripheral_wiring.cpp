/*
 * Creates the timers and the serial port on one shared SFR store, turning each wired address or
 * bit into a handle for the constructors. Nothing is kept here; the caller owns the result.
 */
#include "chip/peripheral_wiring.h"

using namespace sfr_address;

namespace {
bit_index at(SFR_mem& s, sfr_bit b) { return bit_index(s, b.address, b.bit); }
}  // namespace

// Arguments match by position and the bit handles share one type, so a swapped pair would still
// compile.
std::unique_ptr<Timer> make_timer(SFR_mem& s, const timer_wiring& w) {
  return std::make_unique<Timer>(byte_index(s, w.th), byte_index(s, w.tl), at(s, w.tf), at(s, w.tr), at(s, w.gate),
                                 at(s, w.ct), at(s, w.m0), at(s, w.m1), at(s, w.int_pin), at(s, w.t_pin));
}

std::unique_ptr<Timer8032> make_timer2(SFR_mem& s) {
  const timer2_wiring& w = wiring::kTimer2;
  return std::make_unique<Timer8032>(byte_index(s, w.th2), byte_index(s, w.tl2), byte_index(s, w.rcap2h),
                                     byte_index(s, w.rcap2l), at(s, w.tf2), at(s, w.exf2), at(s, w.exen2), at(s, w.tr2),
                                     at(s, w.ct2), at(s, w.cprl2), at(s, w.t2ex_pin), at(s, w.t2_pin));
}

// The overflow flags come from the timers' own wiring constants, so port and timers stay on the
// same bits: TCON 7 and T2CON 7.
std::unique_ptr<serial_port8032> make_serial_port(SFR_mem& s) {
  return std::make_unique<serial_port8032>(
      byte_index(s, SBUF), bit_index(s, SCON, 7), bit_index(s, SCON, 6), bit_index(s, SCON, 5), bit_index(s, SCON, 4),
      bit_index(s, SCON, 3), bit_index(s, SCON, 2), bit_index(s, SCON, 1), bit_index(s, SCON, 0), bit_index(s, PCON, 6),
      bit_index(s, PCON, 7), bit_index(s, P3, 0), bit_index(s, P3, 1), at(s, wiring::kTimer1.tf),
      at(s, wiring::kTimer2.tf2), bit_index(s, T2CON, 4), bit_index(s, T2CON, 5));
}
