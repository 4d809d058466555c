// The interrupt-in-progress record and the point records.
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace {

// Checks the in-progress record, breakpoints and watch points by setting their fields directly and
// reading them back. Only the RETI test runs an instruction, so the others depend on no program.
// Each test begins with a reset processor.
class Records : public ::testing::Test {
 protected:
  void SetUp() override { p.reset(); }
  processor p;
};

TEST_F(Records, RequestIsIgnoredForRunningOrStackedSources) {
  p.iip.request(0x00);
  EXPECT_EQ(p.iip.pending, 0x00);
  p.iip.request(0x02);
  EXPECT_EQ(p.iip.open_requests(), 0x02);
  ASSERT_EQ(p.iip.start(0x02), 0x00);
  EXPECT_EQ(p.iip.pending, 0x00);
  p.iip.request(0x02);  // already running
  EXPECT_EQ(p.iip.pending, 0x00);
  // The running 0x02 moves to stacked and 0x81 takes its place. Those two slots are the whole
  // nesting depth, which is why open_requests() later reports nothing although 0x08 is pending.
  ASSERT_EQ(p.iip.start(0x81), 0x00);  // high priority preempts
  EXPECT_EQ(p.iip.stacked, 0x02);
  EXPECT_EQ(p.iip.in_service, 0x81);
  p.iip.request(0x02);  // stacked
  // Duplicates are matched without the priority bit: 0x01 counts as running because in_service is
  // 0x81.
  p.iip.request(0x01);  // running, low bits
  EXPECT_EQ(p.iip.pending, 0x00);
  p.iip.request(0x08);
  EXPECT_EQ(p.iip.pending, 0x08);
  EXPECT_EQ(p.iip.open_requests(), 0x00);  // two levels in progress
}

TEST_F(Records, StartRefusals) {
  struct Case {
    uint8_t in_service, stacked, code, result;
  } cases[] = {
      {0x00, 0x00, 0x04, 0x00},  // idle: starts
      {0x04, 0x00, 0x04, 0xFF},  // same source
      {0x04, 0x00, 0x84, 0xFF},  // same source at high priority
      {0x04, 0x00, 0x02, 0xFF},  // lower or equal code
      {0x04, 0x00, 0x82, 0x00},  // high priority over low
      {0x82, 0x04, 0x90, 0xFF},  // two levels already
  };
  for (const Case& c : cases) {
    p.iip.in_service = c.in_service;
    p.iip.stacked = c.stacked;
    // All bits set, so a refusal that touched pending would show, and a start must remove exactly
    // its own code: 0x82 leaves 0x7D.
    p.iip.pending = 0xFF;
    EXPECT_EQ(p.iip.start(c.code), c.result) << std::hex << int(c.in_service) << " " << int(c.code);
    if (c.result == 0xFF) {
      EXPECT_EQ(p.iip.in_service, c.in_service);
      EXPECT_EQ(p.iip.stacked, c.stacked);
      EXPECT_EQ(p.iip.pending, 0xFF);
    } else {
      EXPECT_EQ(p.iip.in_service, c.code);
      EXPECT_EQ(p.iip.stacked, c.in_service);
      EXPECT_EQ(p.iip.pending, static_cast<uint8_t>(0xFF & ~c.code));
    }
  }
}

TEST_F(Records, FinishClearsTheTconFlagOfLowPrioritySources) {
  struct Case {
    uint8_t code, tcon_after;
  } cases[] = {{0x01, 0xFD}, {0x02, 0xDF}, {0x04, 0xF7}, {0x08, 0x7F}, {0x10, 0xFF}, {0x20, 0xFF}, {0x81, 0xFF}, {0x82, 0xFF}};
  for (const Case& c : cases) {
    p.sfr.data[kTCON] = 0xFF;
    // An arbitrary nonzero mark. It drops to 0 only in the cases where finish() clears a TCON
    // flag, so it shows whether that write took place.
    p.sfr.ie_ip_written = 0x55;
    p.iip.in_service = c.code;
    p.iip.stacked = 0x04;
    EXPECT_EQ(p.iip.finish(), 0x00);
    EXPECT_EQ(p.sfr.data[kTCON], c.tcon_after) << std::hex << int(c.code);
    EXPECT_EQ(p.sfr.ie_ip_written, c.tcon_after == 0xFF ? 0x55 : 0x00);
    EXPECT_EQ(p.iip.in_service, 0x04);
    EXPECT_EQ(p.iip.stacked, 0x00);
  }
  // With nothing in service, finish() returns 0xFE instead of 0x00.
  p.iip.reset();
  EXPECT_EQ(p.iip.finish(), 0xFE);
}

TEST_F(Records, RetiEndsTheRunningInterrupt) {
  p.iip.in_service = 0x02;
  p.sfr.data[kTCON] = 0x30;
  // RETI pops the high byte from 0x09 first, then the low byte from 0x08, giving 0x0123. Finishing
  // source 0x02 also takes 0x20 out of TCON, leaving 0x10.
  p.sfr.data[kSP] = 0x09;
  p.internal_data.data[0x09] = 0x01;
  p.internal_data.data[0x08] = 0x23;
  place_code(p, 0x0000, {0x32});
  p.instruction_cycle();
  EXPECT_EQ(p.pc, 0x0123);
  EXPECT_EQ(p.iip.in_service, 0x00);
  EXPECT_EQ(p.sfr.data[kTCON], 0x10);
}

TEST_F(Records, BreakPoint) {
  break_point b;
  // A new breakpoint is unset, so even address 0 doesn't match.
  EXPECT_FALSE(b.hit(0x0000));
  b.set(0x1234);
  EXPECT_TRUE(b.hit(0x1234));
  EXPECT_FALSE(b.hit(0x1235));
  b.clear();
  EXPECT_FALSE(b.hit(0x1234));
  EXPECT_EQ(b.address, 0x1234);
}

TEST_F(Records, WatchPointReportsEachChangeOnce) {
  watch_point w;
  EXPECT_FALSE(w.changed());  // no space
  EXPECT_EQ(w.value(), 0x00);
  p.internal_data.data[0x30] = 0x11;
  w.arm(&p.internal_data, 0x30);
  EXPECT_EQ(w.current, 0x11);
  EXPECT_EQ(w.previous, 0x11);
  EXPECT_FALSE(w.changed());
  p.internal_data.data[0x30] = 0x22;
  // A detected change moves current into previous before storing the new byte, so the next call
  // finds no difference.
  EXPECT_TRUE(w.changed());
  EXPECT_EQ(w.previous, 0x11);
  EXPECT_EQ(w.current, 0x22);
  EXPECT_FALSE(w.changed());
  // Disarming stops change reports but keeps space and address, so value() still reads live
  // memory.
  w.disarm();
  p.internal_data.data[0x30] = 0x33;
  EXPECT_FALSE(w.changed());
  EXPECT_EQ(w.value(), 0x33);
  EXPECT_EQ(w.address, 0x30);
}

TEST_F(Records, WatchPointOutsideItsSpaceReadsLow) {
  watch_point w;
  p.sfr.data[0x80] = 0x5A;
  // 0x10 lies below the SFR space, so reads fall back to its lowest byte, at 0x80.
  w.arm(&p.sfr, 0x10);
  EXPECT_EQ(w.current, 0x5A);
  EXPECT_EQ(w.value(), 0x5A);
}

TEST_F(Records, ResyncTouchesOnlyPrevious) {
  watch_point w;
  w.arm(&p.external_data, 0x1000);
  p.external_data.data[0x1000] = 0x44;
  w.resync();
  EXPECT_EQ(w.previous, 0x44);
  EXPECT_EQ(w.current, 0x00);
  w.disarm();
  p.external_data.data[0x1000] = 0x55;
  // Once disarmed, resync() leaves previous alone, so it stays 0x44 despite the new 0x55.
  w.resync();
  EXPECT_EQ(w.previous, 0x44);
}

}  // namespace
