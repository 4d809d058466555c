// Timer 2: reload, capture, the counter input and T2EX edges.
#include <gtest/gtest.h>

#include "chip/peripheral_wiring.h"
#include "tests/periph/sfr_space.h"

using namespace sfr_address;

namespace {

// T2CON bits: the cases run as a timer when CT2 is clear and count edges on the T2 pin when it is
// set, and CPRL2 switches an overflow or T2EX edge from reload to capture.
constexpr uint8_t TR2 = 0x04, CT2 = 0x02, CPRL2 = 0x01, EXEN2 = 0x08, TF2 = 0x80, EXF2 = 0x40;

// One update from a preset register state. tf2_after serves twice, as the expected TF2 flag and as
// the expected return value of update.
struct t2_case {
  const char* name;
  uint8_t t2con;
  uint8_t rcap2h, rcap2l, th2, tl2;
  uint8_t opcode;
  uint8_t rcap2h_after, rcap2l_after, th2_after, tl2_after;
  bool tf2_after;
};

// Cycles are counted one at a time, so a reload can be followed by more counts. In
// reload_fffe_four_cycles, 0xFFFF overflows to 0xFFFE, counts to 0xFFFF, overflows again to 0xFFFE
// and ends at 0xFFFF.
const t2_case kCases[] = {
    {"reload_carries_excess", TR2, 0xFF, 0x38, 0xFF, 0xFF, kTwoCycles, 0xFF, 0x38, 0xFF, 0x39, true},
    // Counts past the reload carry into TH2, and a reload this near the top
    // overflows again within the instruction.
    {"reload_excess_carries_into_th2", TR2, 0x12, 0xFF, 0xFF, 0xFF, kTwoCycles, 0x12, 0xFF, 0x13, 0x00, true},
    {"reload_ffff_two_cycles", TR2, 0xFF, 0xFF, 0xFF, 0xFF, kTwoCycles, 0xFF, 0xFF, 0xFF, 0xFF, true},
    {"reload_fffe_four_cycles", TR2, 0xFF, 0xFE, 0xFF, 0xFF, kFourCycles, 0xFF, 0xFE, 0xFF, 0xFF, true},
    {"carry_into_th2", TR2, 0x00, 0x00, 0x12, 0xFF, kOneCycle, 0x00, 0x00, 0x13, 0x00, false},
    {"plain_count", TR2, 0x00, 0x00, 0x12, 0x10, kFourCycles, 0x00, 0x00, 0x12, 0x14, false},
    {"capture_on_overflow", TR2 | CPRL2, 0x55, 0x66, 0xFF, 0xFF, kOneCycle, 0x00, 0xFF, 0x00, 0xFF, true},
    {"stopped", 0x00, 0x00, 0x00, 0xFF, 0xFF, kOneCycle, 0x00, 0x00, 0xFF, 0xFF, false},
    {"counter_without_edge", TR2 | CT2, 0x00, 0x00, 0x00, 0x10, kFourCycles, 0x00, 0x00, 0x00, 0x10, false},
};

class Timer2Count : public ::testing::TestWithParam<t2_case> {};

// No case starts with TF2 set, so finding it afterwards means this very update raised it.
TEST_P(Timer2Count, Update) {
  const t2_case& c = GetParam();
  sfr_space m;
  auto t = make_timer2(m.sfr);
  m[T2CON] = c.t2con;
  m[RCAP2H] = c.rcap2h;
  m[RCAP2L] = c.rcap2l;
  m[TH2] = c.th2;
  m[TL2] = c.tl2;
  EXPECT_EQ(t->update(c.opcode), c.tf2_after ? 1 : 0);
  EXPECT_EQ(m[RCAP2H], c.rcap2h_after);
  EXPECT_EQ(m[RCAP2L], c.rcap2l_after);
  EXPECT_EQ(m[TH2], c.th2_after);
  EXPECT_EQ(m[TL2], c.tl2_after);
  EXPECT_EQ((m[T2CON] & TF2) != 0, c.tf2_after);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, Timer2Count, ::testing::ValuesIn(kCases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// The first update leaves TH2 at 0x00 and TL2 at 0xFF, as in capture_on_overflow, so the second
// counts from 0x00FF to 0x0100.
TEST(Timer2, CaptureLeavesTl2ThenCountsOn) {
  sfr_space m;
  auto t = make_timer2(m.sfr);
  m[T2CON] = TR2 | CPRL2;
  m[TH2] = 0xFF;
  m[TL2] = 0xFF;
  t->update(kOneCycle);
  t->update(kOneCycle);
  EXPECT_EQ(m[TH2], 0x01);
  EXPECT_EQ(m[TL2], 0x00);
}

// T2 is bit 0 of P1. Only the third and seventh levels follow a 0 with a 1, and each adds a single
// count although the opcode lasts four cycles.
TEST(Timer2, CounterSeesT2RisingEdgesOnly) {
  sfr_space m;
  auto t = make_timer2(m.sfr);  // built with T2 at 1: no count until seen low
  m[T2CON] = TR2 | CT2;
  const uint8_t t2_levels[] = {1, 0, 1, 1, 1, 0, 1};
  const uint8_t tl2_after[] = {0, 0, 1, 1, 1, 1, 2};
  for (int i = 0; i < 7; ++i) {
    m[P1] = t2_levels[i] ? 0xFF : 0xFE;
    t->update(kFourCycles);
    EXPECT_EQ(m[TL2], tl2_after[i]) << "update " << i;
  }
}

TEST(Timer2, T2exFallingEdgeReloadsOnce) {
  sfr_space m;
  auto t = make_timer2(m.sfr);
  m[T2CON] = TR2 | EXEN2;
  m[RCAP2H] = 0xAB;
  m[RCAP2L] = 0xCD;
  m[TH2] = 0x12;
  m[TL2] = 0x00;
  // P1 starts at 0xFF in sfr_space, so clearing bit 1 is a real falling edge.
  m[P1] = 0xFD;  // T2EX 1 -> 0
  t->update(kOneCycle);
  EXPECT_EQ(m[T2CON] & EXF2, EXF2);
  EXPECT_EQ(m[TH2], 0xAB);
  // The reload value stands as it is, without this update's count. The next update sees no new
  // edge and counts on to 0xCE.
  EXPECT_EQ(m[TL2], 0xCD);
  m[T2CON] = TR2 | EXEN2;  // program clears EXF2; T2EX stays low
  t->update(kOneCycle);
  EXPECT_EQ(m[T2CON] & EXF2, 0);
  EXPECT_EQ(m[TL2], 0xCE);
}

TEST(Timer2, T2exCapturesInCaptureMode) {
  sfr_space m;
  auto t = make_timer2(m.sfr);
  m[T2CON] = TR2 | EXEN2 | CPRL2;
  m[TH2] = 0x12;
  m[TL2] = 0x34;
  m[P1] = 0xFD;
  t->update(kTwoCycles);
  EXPECT_EQ(m[T2CON] & EXF2, EXF2);
  EXPECT_EQ(m[RCAP2H], 0x12);
  EXPECT_EQ(m[RCAP2L], 0x36);  // the value after this update's count
}

TEST(Timer2, T2exIgnoredWithoutExen2OrWhileStopped) {
  sfr_space m;
  auto t = make_timer2(m.sfr);
  m[T2CON] = TR2;  // EXEN2 clear
  m[P1] = 0xFD;
  t->update(kOneCycle);
  EXPECT_EQ(m[T2CON] & EXF2, 0);

  // T2EX has to go high again first, or the next low level would be no edge.
  m[P1] = 0xFF;
  t->update(kOneCycle);
  m[T2CON] = EXEN2;  // stopped: the edge passes unseen
  m[P1] = 0xFD;
  t->update(kOneCycle);
  // The pin is still low when the timer starts, and that level alone must not raise EXF2.
  m[T2CON] = EXEN2 | TR2;
  t->update(kOneCycle);
  EXPECT_EQ(m[T2CON] & EXF2, 0);
}

// An overflow with TF2 already set still returns 1. Comparing the whole of T2CON also shows that
// no other bit changes.
TEST(Timer2, SetTf2OnlySetAgain) {
  sfr_space m;
  auto t = make_timer2(m.sfr);
  m[T2CON] = TR2 | TF2;
  m[TH2] = 0xFF;
  m[TL2] = 0xFF;
  EXPECT_EQ(t->update(kOneCycle), 1);
  EXPECT_EQ(m[T2CON], TR2 | TF2);
}

}  // namespace
