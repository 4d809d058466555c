// Timers 0, 1 and 2 and the serial port against literal models of their
// per-instruction updates, over long random runs in which the program, a
// stimulus or the user change any of their registers and pins between
// instructions. The peripherals skip work while stopped or idle; this shows
// the skipping is invisible, in every register byte and every field.
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "chip/peripheral_wiring.h"
#include "tests/periph/sfr_space.h"

using namespace sfr_address;

namespace {

// The updates written out as they are defined, with no shortcuts, on a
// plain array of the 256 direct addresses.
struct reference_chip {
  // Indexed by the direct address itself. Only the upper half, 0x80 to 0xFF, is compared with the
  // real chip.
  uint8_t m[256] = {};

  // Bits are numbered from 0 at the low end. The address comes first and the bit second, so P3 bit
  // 4 is bit(P3, 4).
  bool bit(uint16_t a, int n) const { return (m[a] >> n) & 1; }
  void set(uint16_t a, int n, bool v) { m[a] = static_cast<uint8_t>(v ? m[a] | (1u << n) : m[a] & ~(1u << n)); }

  // Timers 0 and 1: `k` is 0 or 1.
  struct timer {
    // Addresses and bit numbers that let one body serve both timers. tf and tr are bits of TCON;
    // gate, ct, m0 and m1 are bits of TMOD; int_bit and t_bit are bits of P3.
    uint16_t th, tl;
    int tf, tr, gate, ct, m0, m1, int_bit, t_bit;
    bool t_before;
  };
  // The initialisers follow the member order, so moving a member above means moving its column
  // here.
  timer t[2] = {{TH0, TL0, 5, 4, 3, 2, 0, 1, 2, 4, true}, {TH1, TL1, 7, 6, 7, 6, 4, 5, 3, 5, true}};

  // True when this update set the overflow flag.
  bool timer_update(int k, unsigned cycles) {
    timer& x = t[k];
    const bool pin = bit(P3, x.t_bit);
    const bool runs = bit(TMOD, x.gate) ? bit(P3, x.int_bit) : bit(TCON, x.tr);
    unsigned n = 0;
    // As a timer it adds the machine cycles of the instruction. As a counter it adds one for a low
    // to high change of the pin since the last update, however long the instruction took.
    if (runs) n = !bit(TMOD, x.ct) ? cycles : (!x.t_before && pin) ? 1 : 0;
    // Stored before the early return, so the level is followed while the timer is stopped and
    // starting it does not count an edge that is long past.
    x.t_before = pin;
    if (n == 0) return false;
    const unsigned sum = m[x.tl] + n;
    if (sum <= 0xFF) {
      m[x.tl] = static_cast<uint8_t>(sum);
      return false;
    }
    // A carry out of TL, by the mode.
    switch ((bit(TMOD, x.m0) ? 1u : 0u) + (bit(TMOD, x.m1) ? 2u : 0u)) {
      case 0:
        m[x.th] = static_cast<uint8_t>(m[x.th] + 1);
        m[x.tl] = static_cast<uint8_t>(sum);
        if (m[x.th] <= 0x1F) return false;
        set(TCON, x.tf, true);
        m[x.th] = 0;
        return true;
      case 1:
        // Example: TH=0xFF, TL=0xFE and 4 cycles give sum=258. TH wraps to 0, TL becomes 2 and the
        // flag is set. With TH=0x10 it would become 0x11 and no overflow is reported.
        m[x.th] = static_cast<uint8_t>(m[x.th] + 1);
        m[x.tl] = static_cast<uint8_t>(sum);
        if (m[x.th] != 0) return false;
        set(TCON, x.tf, true);
        return true;
      case 2:
        set(TCON, x.tf, true);
        // Counts past the overflow carry on from the reload value and may wrap again when the
        // period is short. Example: TH=0xFE, TL=0xFF, 4 cycles: sum=259, 3 counts are left over,
        // the period is 2, so TL=0xFE+1=0xFF. The divisor is at least 1 because TH is at most
        // 0xFF. Several wraps in one update are still reported as one overflow.
        m[x.tl] = static_cast<uint8_t>(m[x.th] + (sum - 256) % (256u - m[x.th]));
        return true;
      default:
        set(TCON, x.tf, true);
        // In this mode only TL wraps; TH is neither counted up nor used as a reload value.
        m[x.tl] = static_cast<uint8_t>(sum);
        return true;
    }
  }

  bool t2_before = true, t2ex_before = true;
  // Returns true only for a counting overflow. The external edge handled further down sets its own
  // flag, bit 6, and does not feed the serial clock.
  bool timer2_update(unsigned cycles) {
    bool overflow = false;
    const bool t2 = bit(P1, 0);
    const bool t2ex = bit(P1, 1);
    if (bit(T2CON, 2)) {
      const bool capture = bit(T2CON, 0);
      const unsigned n = !bit(T2CON, 1) ? cycles : (!t2_before && t2) ? 1 : 0;
      // The count before this update is kept because an overflow in capture mode stores this byte
      // in RCAP2L.
      const uint8_t low = m[TL2];
      const unsigned s = low + n;
      if (n != 0 && s > 0xFF) {
        m[TH2] = static_cast<uint8_t>(m[TH2] + 1);
        if (m[TH2] != 0) {
          m[TL2] = static_cast<uint8_t>(s);
        } else {
          set(T2CON, 7, true);
          overflow = true;
          if (!capture) {
            const unsigned reload = static_cast<unsigned>(m[RCAP2H] << 8 | m[RCAP2L]);
            // The same carry-on as in mode 2 above, over 16 bits. Example: reload 0xFF00,
            // TL2=0xFE, 4 cycles: s=258, 2 counts are left over, so value=0xFF02. A reload of
            // 0xFFFF gives a period of 1, so the divisor is never zero.
            const unsigned value = reload + (s - 256) % (0x10000 - reload);
            m[TL2] = static_cast<uint8_t>(value);
            m[TH2] = static_cast<uint8_t>(value >> 8);
          } else {
            m[RCAP2L] = low;
            m[RCAP2H] = m[TH2];
          }
        }
      } else if (n != 0) {
        m[TL2] = static_cast<uint8_t>(s);
      }
      // A falling edge on P1 bit 1 counts only when T2CON bit 3 is set and the timer runs. It
      // comes after the counting, so a reload replaces the new count and a capture takes it.
      if (t2ex_before && !t2ex && bit(T2CON, 3)) {
        set(T2CON, 6, true);
        if (!capture) {
          m[TL2] = m[RCAP2L];
          m[TH2] = m[RCAP2H];
        } else {
          m[RCAP2L] = m[TL2];
          m[RCAP2H] = m[TH2];
        }
      }
    }
    // Both pins are remembered even when the timer is stopped, so an edge from that time is not
    // acted on after a restart.
    t2_before = t2;
    t2ex_before = t2ex;
    return overflow;
  }

  // The serial port, field for field as the real one keeps them.
  uint8_t sbuf_before = 0, tx_tick = 0, tx_shift = 0, tx_bits = 0, tx_phase = 0, rx_tick = 0, rx_shift = 0, rx_bits = 0,
          rx_phase = 0, rx_state1 = 0, rx_state3 = 0, tx_latch = 0, rx_latch = 0;
  // The flag levels at the last update. Without the overflow clock a flag left set gives one tick
  // only; the program has to clear it before the next overflow can give another.
  bool tf1_before = false, tf2_before = false;
  uint8_t tx_history[10] = {}, rx_history[10] = {};

  // Oldest entry first, newest at index 9. The regions overlap, so this must be memmove and not
  // memcpy.
  static void push(uint8_t (&h)[10], uint8_t b) {
    std::memmove(h, h + 1, 9);
    h[9] = b;
  }

  // With the overflow clock, `overflows` (bit 0 timer 1, bit 1 timer 2)
  // are the ticks instead of the flags' rising edges.
  bool overflow_clock = false;
  uint8_t overflows = 0;
  uint32_t tx_frames = 0;

  // The order matters: a write to SBUF is taken first, then the ticks and rate latches are worked
  // out, then transmit and receive use them, and the levels are remembered last.
  void serial_update() {
    const unsigned mode = (bit(SCON, 6) ? 1u : 0u) + (bit(SCON, 7) ? 2u : 0u);
    uint8_t now = m[SBUF];
    // A write is known only by the byte having changed, so writing the value already there starts
    // no frame. The new byte moves to the transmit shift register and SBUF gets its old content
    // back, since it goes on showing the receive side.
    if (now != sbuf_before) {
      tx_shift = now;
      m[SBUF] = sbuf_before;
      now = sbuf_before;
      tx_bits = mode == 0 ? 8 : mode == 1 ? 10 : 11;
    }
    const bool tf1 = bit(TCON, 7), tf2 = bit(T2CON, 7);
    // A tick is 1 from timer 1 and 2 from timer 2, in both clocking styles. The values are
    // compared field by field, so they must not be reduced to true and false.
    const uint8_t t1 = overflow_clock ? overflows & 1 : tf1 && !tf1_before ? 1 : 0;
    const uint8_t t2 = overflow_clock ? overflows & 2 : tf2 && !tf2_before ? 2 : 0;
    tx_tick = bit(T2CON, 4) ? t2 : t1;
    rx_tick = bit(T2CON, 5) ? t2 : t1;
    // A latch that has reached 1 stays there. Until then PCON bit 6 holds it at 2 while timer 1 is
    // the clock, and modes 1 and 3 move no bits unless the latch is 1.
    if (tx_latch != 1) tx_latch = (!bit(T2CON, 4) && bit(PCON, 6)) ? 2 : 1;
    if (rx_latch != 1 && !bit(T2CON, 5)) rx_latch = bit(PCON, 6) ? 2 : 1;
    if (tx_bits != 0 && (tx_tick != 0 || mode == 0 || mode == 2)) transmit(mode);
    if (rx_tick != 0 && (mode == 1 || mode == 3)) {
      receive(mode);
      // Read again because receive may have stored a byte. With the old value in sbuf_before, the
      // next update would take the received byte for a program write and send it.
      now = m[SBUF];
    }
    sbuf_before = now;
    tf1_before = tf1;
    tf2_before = tf2;
  }

  void transmit(unsigned mode) {
    // These modes send the whole frame in one update, without touching the pin, as soon as SCON
    // bit 1 is clear. If it is set the frame waits.
    if (mode == 0 || mode == 2) {
      if (!bit(SCON, 1)) {
        push(tx_history, tx_shift);
        ++tx_frames;
        tx_bits = 0;
        tx_shift = 0;
        set(SCON, 1, true);
      }
      return;
    }
    if (tx_latch != 1 || bit(SCON, 1)) return;
    if (tx_phase != 0) {
      --tx_phase;
      return;
    }
    // This tick drives a bit and the next 15 only count down, so each bit lasts 16 ticks.
    tx_phase = 15;
    // tx_bits counts down through the frame. In mode 1, 10 is the start bit, 9 to 2 are data with
    // the lowest bit first (9 shifts by 0, 2 by 7) and 1 is the stop bit. Mode 3 starts at 11 and
    // sends SCON bit 3 at 2, before the stop bit.
    const unsigned f = mode == 1 ? 10 : 11;
    if (tx_bits == f)
      set(P3, 1, false);
    else if (mode == 1 && tx_bits > 1 && tx_bits < 10)
      set(P3, 1, (tx_shift >> (9 - tx_bits)) & 1);
    else if (mode == 3 && tx_bits > 2 && tx_bits < 11)
      set(P3, 1, (tx_shift >> (10 - tx_bits)) & 1);
    else if (mode == 3 && tx_bits == 2)
      set(P3, 1, bit(SCON, 3));
    else if (tx_bits == 1)
      set(P3, 1, true);
    // The frame is complete as its stop bit begins, not as it ends. The remaining phase is kept,
    // so a following frame still waits out the stop bit.
    if (--tx_bits == 0) {
      push(tx_history, tx_shift);
      ++tx_frames;
      tx_shift = 0xFF;
      set(SCON, 1, true);
    }
  }

  void receive(unsigned mode) {
    if (rx_latch != 1) return;
    const uint8_t f = mode == 1 ? 10 : 11;
    // Each mode has its own state: 0 is idle, 10 is inside a frame, and 5 is the rest of a stop
    // bit already sampled.
    uint8_t& state = mode == 1 ? rx_state1 : rx_state3;
    if (rx_phase == 0 && state == 5) {
      state = 0;
      rx_bits = f;
    }
    if (rx_bits == 0) rx_bits = f;
    // With reception disabled or the last byte not yet acknowledged, everything freezes here, the
    // phase included, and continues from the same place later.
    if (!bit(SCON, 4) || bit(SCON, 0)) return;
    if (rx_bits == f && !bit(P3, 0) && rx_phase == 0 && state == 0) {
      rx_phase = 16;
      state = 10;
    }
    if (state != 0) {
      if (rx_phase == 0) rx_phase = 16;
      // The phase runs from 16 down, so the start bit is sampled 8 ticks after it was noticed and
      // later bits every 16 ticks, near their middle.
      if (rx_phase == 8) {
        const bool rxd = bit(P3, 0);
        if (rx_bits == 1) {
          if (rxd) {
            // In mode 3 with SCON bit 5 set, the flag is raised only if the ninth bit, just stored
            // in SCON bit 2, is 1. The byte goes to the history and SBUF either way. A low stop
            // bit drops the byte altogether.
            if (mode == 1 || !bit(SCON, 5) || bit(SCON, 2)) set(SCON, 0, true);
            push(rx_history, rx_shift);
            m[SBUF] = rx_shift;
          }
          state = 5;
          rx_bits = 0;
        } else if (mode == 3 && rx_bits == 2) {
          set(SCON, 2, rxd);
          rx_bits = 1;
        } else if (mode == 1 && rx_bits > 1 && rx_bits < 10) {
          // Bits are only ever set here, which works because the start bit cleared rx_shift. Data
          // comes lowest bit first: rx_bits 9 is bit 0 and rx_bits 2 is bit 7.
          if (rxd) rx_shift = static_cast<uint8_t>(rx_shift | 1u << (9 - rx_bits));
          --rx_bits;
        } else if (mode == 3 && rx_bits > 2 && rx_bits < 11) {
          if (rxd) rx_shift = static_cast<uint8_t>(rx_shift | 1u << (10 - rx_bits));
          --rx_bits;
        } else if (rx_bits == f) {
          // The line went high again by the middle of the start bit, so it was a glitch and the
          // receiver returns to idle.
          if (rxd) {
            state = 0;
          } else {
            rx_shift = 0;
            --rx_bits;
          }
        }
      }
    }
    if (rx_phase != 0) --rx_phase;
  }
};

struct real_chip {
  // Declared first, so it is destroyed after the peripherals that are built from it.
  sfr_space s;
  std::unique_ptr<Timer> t0, t1;
  std::unique_ptr<Timer8032> t2;
  std::unique_ptr<serial_port8032> serial;
  void build() {
    t0 = make_timer0(s.sfr);
    t1 = make_timer1(s.sfr);
    t2 = make_timer2(s.sfr);
    serial = make_serial_port(s.sfr);
  }
};

// Registers the runs change, and values that reach the interesting paths
// more often than plain noise.
constexpr uint16_t kEdited[] = {TCON, TMOD, T2CON, SCON, PCON, P1,     P3,     TH0,
                                TL0,  TH1,  TL1,   TH2,  TL2,  RCAP2H, RCAP2L, SBUF};
// A busy serial port: timer 1 in mode 2 as its clock, frames sent and
// received in modes 1 and 3, the program clearing TF1, SCON, SBUF and the
// clock selection changing now and then.
constexpr uint16_t kSerialEdited[] = {SCON, SBUF, TCON, TCON, TH1, PCON, T2CON};

uint8_t pick_value(std::mt19937& rng, uint16_t a) {
  switch (a) {
    case TCON: return static_cast<uint8_t>(rng() & 0xF5);  // flags as well as run bits
    case TMOD: return static_cast<uint8_t>(rng());
    // A quarter of the picks force the run bit, so timer 2 runs in about five picks of eight.
    case T2CON: return static_cast<uint8_t>((rng() & 0xFF) | ((rng() & 3) == 0 ? 0x04 : 0x00));
    // Half of the picks clear bits 0 and 1, which would otherwise hold up receiving and sending.
    case SCON: return static_cast<uint8_t>(rng() & ((rng() & 1) ? 0xFC : 0xFF));
    case PCON: return static_cast<uint8_t>(rng() & 0xC0);
    case TH0:
    case TL0:
    case TH1:
    case TL1:
    case TH2:
    // Half of the picks lie in 0xF0 to 0xFF, at most 16 counts from a carry.
    case TL2: return static_cast<uint8_t>((rng() & 1) ? 0xF0 | (rng() & 0x0F) : rng());
    default: return static_cast<uint8_t>(rng());
  }
}

uint8_t pick_serial_value(std::mt19937& rng, uint16_t a) {
  static constexpr uint8_t kScon[] = {0x40, 0x50, 0x50, 0xD0, 0xF0, 0xD8, 0x48, 0x00, 0x80, 0x52};
  switch (a) {
    case SCON: return static_cast<uint8_t>(kScon[rng() % 10] | ((rng() & 3) == 0 ? rng() & 0x03 : 0));
    case TCON: return (rng() & 7) == 0 ? 0xC0 : 0x40;  // mostly TF1 cleared, TR1 on
    // Reload values 0xFC to 0xFF give periods of 4 down to 1 counts, so bit times stay short
    // enough for whole frames to fit in a run.
    case TH1: return static_cast<uint8_t>(0xFC | (rng() & 3));
    case PCON: return static_cast<uint8_t>(rng() & 0xC0);  // bit 6 holds a latch still while it is not yet 1
    case T2CON: return (rng() & 3) == 0 ? static_cast<uint8_t>(0x04 | (rng() & 0x30)) : 0x00;
    default: return static_cast<uint8_t>(rng());
  }
}

struct run_kind {
  // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  bool overflow_clock;
  bool serial_busy;
  unsigned seeds;
  int steps;
};

// Every register byte and every field of the four against the model.
void expect_same(const real_chip& real, const reference_chip& model, int n) {
  // A failed ASSERT leaves only this function, so the caller has to wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the run at the first difference.
  ASSERT_EQ(std::memcmp(real.s.store + 0x80, model.m + 0x80, 0x80), 0) << "registers differ at step " << n;
  ASSERT_EQ(real.t0->t_pin_before != 0, model.t[0].t_before) << n;
  ASSERT_EQ(real.t1->t_pin_before != 0, model.t[1].t_before) << n;
  ASSERT_EQ(real.t2->t2_pin_before != 0, model.t2_before) << n;
  ASSERT_EQ(real.t2->t2ex_pin_before != 0, model.t2ex_before) << n;
  const serial_port8032& p = *real.serial;
  ASSERT_EQ(p.sbuf_before, model.sbuf_before) << n;
  ASSERT_EQ(p.tx_tick, model.tx_tick) << n;
  ASSERT_EQ(p.rx_tick, model.rx_tick) << n;
  ASSERT_EQ(p.tx_shift, model.tx_shift) << n;
  ASSERT_EQ(p.tx_bits, model.tx_bits) << n;
  ASSERT_EQ(p.tx_phase, model.tx_phase) << n;
  ASSERT_EQ(p.rx_shift, model.rx_shift) << n;
  ASSERT_EQ(p.rx_bits, model.rx_bits) << n;
  ASSERT_EQ(p.rx_phase, model.rx_phase) << n;
  ASSERT_EQ(p.rx_state_mode1, model.rx_state1) << n;
  ASSERT_EQ(p.rx_state_mode3, model.rx_state3) << n;
  ASSERT_EQ(p.tx_rate_latch, model.tx_latch) << n;
  ASSERT_EQ(p.rx_rate_latch, model.rx_latch) << n;
  ASSERT_EQ(p.tf1_before != 0, model.tf1_before) << n;
  ASSERT_EQ(p.tf2_before != 0, model.tf2_before) << n;
  ASSERT_EQ(std::memcmp(p.tx_history, model.tx_history, 10), 0) << n;
  ASSERT_EQ(std::memcmp(p.rx_history, model.rx_history, 10), 0) << n;
  ASSERT_EQ(p.tx_frames, model.tx_frames) << n;
}

class PeripheralModel : public testing::TestWithParam<run_kind> {};

TEST_P(PeripheralModel, AgreesOverRandomRuns) {
  static constexpr uint8_t kOpcodes[] = {0x00, 0xA3, 0xA4};  // 1, 2 and 4 machine cycles
  const run_kind& kind = GetParam();
  const auto pick = kind.serial_busy ? pick_serial_value : pick_value;
  const uint16_t* const edited = kind.serial_busy ? kSerialEdited : kEdited;
  const size_t n_edited = kind.serial_busy ? std::size(kSerialEdited) : std::size(kEdited);
  uint32_t frames = 0, received = 0;
  for (unsigned seed = 1; seed <= kind.seeds; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // Seeded afresh for each round, so a failing seed can be repeated without the ones before it.
    std::mt19937 rng(seed);
    real_chip real;
    reference_chip model;
    // Start from a random set-up, then build the peripherals on it, as a
    // reset builds them on the registers it left.
    for (uint16_t a : kEdited) real.s[a] = model.m[a] = pick_value(rng, a);
    if (kind.serial_busy) {
      // Overrides the random set-up so that frames flow from the start: timer 1 runs in mode 2 and
      // the receive line is high. Every third seed starts with PCON bit 6 set, which keeps the
      // rate latches from settling until an edit clears it.
      const std::pair<uint16_t, uint8_t> setup[] = {
          {TMOD, 0x20}, {TCON, 0x40}, {T2CON, 0x00}, {PCON, seed % 3 == 0 ? 0x40 : 0x00},
          {TH1, 0xFE},  {SCON, 0x50}, {P3, 0xFF}};
      for (auto [a, v] : setup) real.s[a] = model.m[a] = v;
    }
    real.build();
    real.serial->overflow_clock = model.overflow_clock = kind.overflow_clock;
    // The model takes its earlier levels from the registers just set. Its defaults would see edges
    // that never happened, and an SBUF other than 0 as a program write.
    model.t[0].t_before = model.bit(P3, 4);
    model.t[1].t_before = model.bit(P3, 5);
    model.t2_before = model.bit(P1, 0);
    model.t2ex_before = model.bit(P1, 1);
    model.sbuf_before = model.m[SBUF];
    model.tf1_before = model.bit(TCON, 7);
    model.tf2_before = model.bit(T2CON, 7);

    // Long quiet stretches (the skipping) between bursts of edits.
    const auto quiet = static_cast<unsigned>(1 + rng() % (kind.serial_busy ? 400 : 50));
    for (int n = 0; n < kind.steps; ++n) {
      if (rng() % quiet == 0) {
        const uint16_t a = edited[rng() % n_edited];
        // Drawn once and stored in both chips; a second draw would give them different values.
        const uint8_t v = pick(rng, a);
        real.s[a] = v;
        model.m[a] = v;
      }
      if (kind.serial_busy) {
        // The program clears TF1 after most overflows and RXD carries
        // random levels for a few bit times each.
        if (model.bit(TCON, 7) && rng() % 4 != 0) real.s[TCON] = model.m[TCON] &= 0x7F;
        if (rng() % 48 == 0) {
          real.s[P3] ^= 0x01;
          model.m[P3] ^= 0x01;
        }
      } else if (rng() % 8 == 0) {  // a pin toggles, as a stimulus would
        const uint16_t port = (rng() & 1) ? P1 : P3;
        const auto mask = static_cast<uint8_t>(1u << (rng() % 8));
        real.s[port] ^= mask;
        model.m[port] ^= mask;
      }
      const uint8_t op = kOpcodes[rng() % 3];
      const unsigned cycles = instruction_info[op].cycles;
      // Timers go before the serial port on both sides, because the port uses the overflows and
      // flags of this same instruction.
      real.t0->update(op);
      const uint8_t o1 = real.t1->update(op);
      const uint8_t o2 = real.t2->update(op);
      // Timer 1 goes in bit 0 and timer 2 in bit 1, the layout the model builds below.
      real.serial->overflows = static_cast<uint8_t>(o1 | o2 << 1);
      real.serial->update(op);
      model.timer_update(0, cycles);
      const bool m1 = model.timer_update(1, cycles);
      const bool m2 = model.timer2_update(cycles);
      model.overflows = static_cast<uint8_t>((m1 ? 1 : 0) | (m2 ? 2 : 0));
      model.serial_update();
      ASSERT_NO_FATAL_FAILURE(expect_same(real, model, n));
    }
    frames += real.serial->tx_frames;
    // Looks only at the last ten bytes of each seed and skips zeros, which cannot be told from
    // empty entries, so this is a lower bound.
    for (uint8_t b : real.serial->rx_history) received += b != 0 ? 1 : 0;
  }
  // The runs reach what they are meant to: frames sent, and received.
  if (kind.serial_busy) {
    EXPECT_GT(frames, kind.seeds);
    EXPECT_GT(received, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, PeripheralModel,
                         testing::Values(run_kind{"any_registers", false, false, 60, 4000},
                                         run_kind{"any_registers_overflow_clock", true, false, 30, 4000},
                                         run_kind{"serial_busy", false, true, 12, 30000},
                                         run_kind{"serial_busy_overflow_clock", true, true, 12, 30000}),
                         [](const testing::TestParamInfo<run_kind>& p) { return std::string(p.param.name); });

}  // namespace
