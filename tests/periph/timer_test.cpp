// Timers 0 and 1 on a bare SFR space, wired as the chip wires them.
#include <gtest/gtest.h>

#include "chip/peripheral_wiring.h"
#include "tests/periph/sfr_space.h"

using namespace sfr_address;

namespace {

// Registers are given as timer 0 sees them; the Timer1 test moves them to its own bits. tf_after
// is both the expected overflow flag and the expected return value.
struct count_case {
  const char* name;
  uint8_t tmod;  // timer 0 half
  uint8_t tcon;  // TR0 and flags
  uint8_t p3;
  uint8_t th, tl;
  uint8_t opcode;
  uint8_t th_after, tl_after;
  bool tf_after;
};

// In mode 2 each overflow reloads TL from TH and the remaining cycles count on. For
// mode2_reload_fd_four_cycles TL goes from 0xFF to 0xFD, 0xFE, 0xFF and back to 0xFD, so it
// overflows twice in one instruction.
const count_case kCountCases[] = {
    {"mode1_wraps_to_zero_and_flags", 0x01, 0x10, 0xFF, 0xFF, 0xFF, kOneCycle, 0x00, 0x00, true},
    {"mode1_two_cycles_carry_into_th", 0x01, 0x10, 0xFF, 0x05, 0xFE, kTwoCycles, 0x06, 0x00, false},
    {"mode1_four_cycles", 0x01, 0x10, 0xFF, 0x00, 0x10, kFourCycles, 0x00, 0x14, false},
    {"mode2_reload_one_cycle", 0x02, 0x10, 0xFF, 0x80, 0xFF, kOneCycle, 0x80, 0x80, true},
    {"mode2_reload_exact", 0x02, 0x10, 0xFF, 0x80, 0xFE, kTwoCycles, 0x80, 0x80, true},
    {"mode2_reload_carries_excess", 0x02, 0x10, 0xFF, 0x80, 0xFF, kTwoCycles, 0x80, 0x81, true},
    // A reload this near the top overflows again within the instruction.
    {"mode2_reload_ff_two_cycles", 0x02, 0x10, 0xFF, 0xFF, 0xFF, kTwoCycles, 0xFF, 0xFF, true},
    {"mode2_reload_fd_four_cycles", 0x02, 0x10, 0xFF, 0xFD, 0xFF, kFourCycles, 0xFD, 0xFD, true},
    {"mode2_reload_fe_four_cycles", 0x02, 0x10, 0xFF, 0xFE, 0xFE, kFourCycles, 0xFE, 0xFE, true},
    {"mode2_no_overflow", 0x02, 0x10, 0xFF, 0x80, 0x10, kTwoCycles, 0x80, 0x12, false},
    {"mode0_13bit_overflow", 0x00, 0x10, 0xFF, 0x1F, 0xFF, kOneCycle, 0x00, 0x00, true},
    {"mode0_th_counts_below_1f", 0x00, 0x10, 0xFF, 0x05, 0xFF, kOneCycle, 0x06, 0x00, false},
    {"mode0_th_above_1f_overflows_at_once", 0x00, 0x10, 0xFF, 0x40, 0xFF, kOneCycle, 0x00, 0x00, true},
    {"mode3_only_tl_counts", 0x03, 0x10, 0xFF, 0x12, 0xFF, kOneCycle, 0x12, 0x00, true},
    {"stopped_tr0_clear", 0x01, 0x00, 0xFF, 0x00, 0x10, kOneCycle, 0x00, 0x10, false},
    {"gate_int_high_runs_without_tr", 0x09, 0x00, 0xFF, 0x00, 0x10, kOneCycle, 0x00, 0x11, false},
    {"gate_int_low_stops_despite_tr", 0x09, 0x10, 0xFB, 0x00, 0x10, kOneCycle, 0x00, 0x10, false},
    {"other_timer_bits_ignored", 0xF1, 0xC0, 0xFF, 0x00, 0x10, kOneCycle, 0x00, 0x10, false},
};

class TimerCount : public ::testing::TestWithParam<count_case> {};

TEST_P(TimerCount, Timer0) {
  const count_case& c = GetParam();
  sfr_space m;
  // The pins are set before the timer is built, so that it starts out with the levels of the case
  // and sees no edge from the setup.
  m[P3] = c.p3;
  auto t = make_timer0(m.sfr);
  m[TMOD] = c.tmod;
  m[TCON] = c.tcon;
  m[TH0] = c.th;
  m[TL0] = c.tl;
  const uint8_t ret = t->update(c.opcode);
  EXPECT_EQ(m[TH0], c.th_after);
  EXPECT_EQ(m[TL0], c.tl_after);
  EXPECT_EQ((m[TCON] & 0x20) != 0, c.tf_after);
  EXPECT_EQ(ret, c.tf_after ? 1 : 0);
  EXPECT_EQ(m.sfr.ie_ip_written, 0x00);
}

// Timer 1 uses the upper nibble of TMOD, TR1/TF1 and INT1; moving each case
// there must give the same counts.
TEST_P(TimerCount, Timer1) {
  const count_case& c = GetParam();
  sfr_space m;
  // INT0 is bit 2 of P3 and INT1 is bit 3, so a case with INT0 low (0xFB) becomes 0xF7.
  const uint8_t p3 = static_cast<uint8_t>((c.p3 & 0x04) ? 0xFF : 0xF7);
  m[P3] = p3;
  auto t = make_timer1(m.sfr);
  // Swapping the nibbles turns 0x09 into 0x90. The bits meant for the other timer move too, so
  // 0xF1 becomes 0x1F and still tests that they are ignored.
  m[TMOD] = static_cast<uint8_t>(((c.tmod & 0x0F) << 4) | (c.tmod >> 4));
  // TR0 and TF0 move up two bits to TR1 and TF1, and the timer 1 pair moves down: 0x10 becomes
  // 0x40 and 0xC0 becomes 0x30.
  m[TCON] = static_cast<uint8_t>(((c.tcon & 0x30) << 2) | ((c.tcon & 0xC0) >> 2));
  m[TH1] = c.th;
  m[TL1] = c.tl;
  const uint8_t ret = t->update(c.opcode);
  EXPECT_EQ(m[TH1], c.th_after);
  EXPECT_EQ(m[TL1], c.tl_after);
  EXPECT_EQ((m[TCON] & 0x80) != 0, c.tf_after);
  EXPECT_EQ(ret, c.tf_after ? 1 : 0);
  // Timer 0 registers start at zero and must stay there, which catches a timer 1 wired to the
  // wrong bytes.
  EXPECT_EQ(m[TH0], 0x00);
  EXPECT_EQ(m[TL0], 0x00);
}

// Each row runs twice, once through Timer0 and once through Timer1, so a new case must hold for
// both timers.
INSTANTIATE_TEST_SUITE_P(Modes, TimerCount, ::testing::ValuesIn(kCountCases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(Timer, CounterCountsRisingEdgesOnly) {
  sfr_space m;
  auto t = make_timer0(m.sfr);  // built with T0 at 1
  m[TMOD] = 0x05;  // counter, mode 1
  m[TCON] = 0x10;
  // T0 level before each update -> TL0 after it.
  const struct {
    uint8_t t0;
    uint8_t tl;
  } seq[] = {{1, 0}, {1, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}, {0, 1}, {0, 1}, {1, 2}};
  // T0 is bit 4 of P3. The fourth and ninth levels are the only rises, and each adds one count
  // even though the opcode lasts four cycles. A level that stays high adds nothing.
  for (const auto& s : seq) {
    m[P3] = s.t0 ? 0xFF : 0xEF;
    t->update(kFourCycles);
    EXPECT_EQ(m[TL0], s.tl);
  }
}

TEST(Timer, EdgeWhileStoppedIsNotCountedLater) {
  sfr_space m;
  auto t = make_timer1(m.sfr);
  m[TMOD] = 0x50;  // timer 1 counter, mode 1; TR1 = 0
  m[P3] = 0xDF;
  t->update(kOneCycle);
  m[P3] = 0xFF;  // rising edge while stopped
  t->update(kOneCycle);
  // The pin is already high when TR1 is set, so the first running update has no edge to count.
  m[TCON] = 0x40;  // start
  t->update(kOneCycle);
  EXPECT_EQ(m[TL1], 0x00);
  // A fresh low and high with the timer running must count once, which shows that the zero above
  // did not come from a dead counter.
  m[P3] = 0xDF;
  t->update(kOneCycle);
  m[P3] = 0xFF;
  t->update(kOneCycle);
  EXPECT_EQ(m[TL1], 0x01);
}

// With TH0 at 0xFF in mode 2, TL0 is reloaded to 0xFF and overflows on every single cycle. TCON
// ends at 0x30, which is TR0 and TF0 together.
TEST(Timer, FlagStaysSetAcrossOverflows) {
  sfr_space m;
  auto t = make_timer0(m.sfr);
  m[TMOD] = 0x02;
  m[TCON] = 0x10;
  m[TH0] = 0xFF;
  m[TL0] = 0xFF;
  EXPECT_EQ(t->update(kOneCycle), 1);
  EXPECT_EQ(t->update(kOneCycle), 1);  // reloaded with 0xFF: overflows again
  EXPECT_EQ(m[TCON], 0x30);
  // Once the flag is cleared and the count restarts from zero, an update without overflow must
  // return 0 and leave TF0 clear.
  m[TCON] = 0x10;  // program clears TF0
  m[TH0] = 0x00;
  m[TL0] = 0x00;
  EXPECT_EQ(t->update(kOneCycle), 0);
  EXPECT_EQ(m[TCON], 0x10);
}

}  // namespace
