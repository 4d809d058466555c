// The wiring of the four on-chip peripherals to their special function
// registers, in one place for the chip's reset, its step and the tests.
#pragma once

#include <cstdint>
#include <memory>

#include "core/data_mem.h"
#include "core/sfr_map.h"
#include "periph/Timer.h"
#include "periph/Timer8032.h"
#include "periph/serial_port8032.h"

// One bit of a special function register.
struct sfr_bit {
  uint8_t address;
  uint8_t bit;
  constexpr uint8_t mask() const { return static_cast<uint8_t>(1u << bit); }
};

struct timer_wiring {
  uint8_t th, tl;
  sfr_bit tf, tr, gate, ct, m0, m1, int_pin, t_pin;
};

struct timer2_wiring {
  uint8_t th2, tl2, rcap2h, rcap2l;
  sfr_bit tf2, exf2, exen2, tr2, ct2, cprl2, t2ex_pin, t2_pin;
};

namespace wiring {
using namespace sfr_address;
inline constexpr timer_wiring kTimer0{TH0,       TL0,       {TCON, 5}, {TCON, 4}, {TMOD, 3},
                                      {TMOD, 2}, {TMOD, 0}, {TMOD, 1}, {P3, 2},   {P3, 4}};
inline constexpr timer_wiring kTimer1{TH1,       TL1,       {TCON, 7}, {TCON, 6}, {TMOD, 7},
                                      {TMOD, 6}, {TMOD, 4}, {TMOD, 5}, {P3, 3},   {P3, 5}};
inline constexpr timer2_wiring kTimer2{TH2,        TL2,        RCAP2H,     RCAP2L,     {T2CON, 7}, {T2CON, 6},
                                       {T2CON, 3}, {T2CON, 2}, {T2CON, 1}, {T2CON, 0}, {P1, 1},    {P1, 0}};
}  // namespace wiring

// The bits the idle updates of the chip's own four peripherals read, by
// byte, as their add_wake_bytes declare them for the wiring above and in
// the order they declare them: the chip's quiet test reads them at these
// fixed places, with the masks as constants, and takes the peripherals as
// never quiet when they declare anything else.
struct wired_wake_set : bits_by_byte<uint8_t> {
  using bits_by_byte::add;
  constexpr void add(sfr_bit b) { add(b.address, b.mask()); }
};

inline constexpr wired_wake_set kWiredWakeSet = [] {
  using namespace wiring;
  wired_wake_set s;
  for (const timer_wiring& t : {kTimer0, kTimer1}) {
    s.add(t.t_pin);
    s.add(t.int_pin);
    s.add(t.gate);
    s.add(t.ct);
    s.add(t.tr);
  }
  s.add(kTimer2.t2_pin);
  s.add(kTimer2.t2ex_pin);
  s.add(kTimer2.tr2);
  s.add(SBUF, 0xFF);  // the serial port: SBUF, then the overflow flags of timers 1 and 2
  s.add(kTimer1.tf);
  s.add(kTimer2.tf2);
  return s;
}();
static_assert(kWiredWakeSet.count < wired_wake_set::kMax, "a full set may have dropped a byte");

// A timer's bits at the fixed places of its wiring in the SFR store (which
// the chip's space never moves, with the bounds 0x80..0xFF): what the
// references would reach, read with one load each.
struct wired_bits {
  uint8_t* store;
  uint8_t test(sfr_bit b) const { return store[b.address] & b.mask(); }
  void set(sfr_bit b) const { store[b.address] |= b.mask(); }
};

template <const timer_wiring& W>
struct wired_timer_bits : wired_bits {
  uint8_t t_pin() const { return test(W.t_pin); }
  uint8_t int_pin() const { return test(W.int_pin); }
  uint8_t gate() const { return test(W.gate); }
  uint8_t tr() const { return test(W.tr); }
  uint8_t ct() const { return test(W.ct); }
  uint8_t m0() const { return test(W.m0); }
  uint8_t m1() const { return test(W.m1); }
  uint8_t& tl() const { return store[W.tl]; }
  uint8_t& th() const { return store[W.th]; }
  void set_tf() const { set(W.tf); }
};

template <const timer2_wiring& W>
struct wired_timer2_bits : wired_bits {
  uint8_t t2_pin() const { return test(W.t2_pin); }
  uint8_t t2ex_pin() const { return test(W.t2ex_pin); }
  uint8_t tr2() const { return test(W.tr2); }
  uint8_t ct2() const { return test(W.ct2); }
  uint8_t cprl2() const { return test(W.cprl2); }
  uint8_t exen2() const { return test(W.exen2); }
  uint8_t& tl2() const { return store[W.tl2]; }
  uint8_t& th2() const { return store[W.th2]; }
  uint8_t& rcap2l() const { return store[W.rcap2l]; }
  uint8_t& rcap2h() const { return store[W.rcap2h]; }
  void set_tf2() const { set(W.tf2); }
  void set_exf2() const { set(W.exf2); }
};

std::unique_ptr<Timer> make_timer(SFR_mem& sfr, const timer_wiring& w);
inline std::unique_ptr<Timer> make_timer0(SFR_mem& sfr) { return make_timer(sfr, wiring::kTimer0); }
inline std::unique_ptr<Timer> make_timer1(SFR_mem& sfr) { return make_timer(sfr, wiring::kTimer1); }
std::unique_ptr<Timer8032> make_timer2(SFR_mem& sfr);
std::unique_ptr<serial_port8032> make_serial_port(SFR_mem& sfr);
