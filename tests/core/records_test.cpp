// The interrupt-in-progress record and the point records.
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace {

// Checks the interrupt record and the breakpoint and watchpoint tables through their own
// operations, mostly without running code. The interrupt tests follow one cycle: request marks a
// source pending, start moves it into service and stacks a preempted one, finish brings the
// stacked one back. The table tests switch records on, compare them with pc values or memory, and
// switch them off. SetUp resets the processor before each test.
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
  // Bit 7 marks high priority and the low bits name the source, which is why request(0x01) is
  // ignored below while 0x81 runs.
  ASSERT_EQ(p.iip.start(0x81), 0x00);  // high priority preempts
  EXPECT_EQ(p.iip.stacked, 0x02);
  EXPECT_EQ(p.iip.in_service, 0x81);
  p.iip.request(0x02);  // stacked
  p.iip.request(0x01);  // running, low bits
  EXPECT_EQ(p.iip.pending, 0x00);
  p.iip.request(0x08);
  EXPECT_EQ(p.iip.pending, 0x08);
  // The request stays pending but is not offered, since a third level cannot start.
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
    // With all bits pending it shows which ones start removes: code 0x04 leaves 0xFB, 0x82 leaves
    // 0x7D. A refusal must change none of the three fields.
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
  } cases[] = {{0x01, 0xFD}, {0x02, 0xDF}, {0x04, 0xF7}, {0x08, 0x7F},
               {0x10, 0xFF}, {0x20, 0xFF}, {0x81, 0xFF}, {0x82, 0xFF}};
  for (const Case& c : cases) {
    p.sfr.data[kTCON] = 0xFF;
    // 0x55 is a marker: in these cases finish zeroes ie_ip_written just when it clears a TCON
    // flag. Source 0x02 clears bit 5, so 0xFF becomes 0xDF.
    p.sfr.ie_ip_written = 0x55;
    p.iip.in_service = c.code;
    p.iip.stacked = 0x04;
    EXPECT_EQ(p.iip.finish(), 0x00);
    EXPECT_EQ(p.sfr.data[kTCON], c.tcon_after) << std::hex << int(c.code);
    EXPECT_EQ(p.sfr.ie_ip_written, c.tcon_after == 0xFF ? 0x55 : 0x00);
    EXPECT_EQ(p.iip.in_service, 0x04);
    EXPECT_EQ(p.iip.stacked, 0x00);
  }
  p.iip.reset();
  EXPECT_EQ(p.iip.finish(), 0xFE);
}

TEST_F(Records, RetiEndsTheRunningInterrupt) {
  p.iip.in_service = 0x02;
  p.sfr.data[kTCON] = 0x30;
  // RETI pops the high byte from 0x09, then the low byte from 0x08, giving 0x0123. Ending source
  // 0x02 clears bit 5 of TCON and keeps bit 4, so 0x30 becomes 0x10.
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
  break_table t;
  EXPECT_FALSE(t[3].hit(0x0000));
  t.set(3, 0x1234);
  EXPECT_TRUE(t[3].hit(0x1234));
  EXPECT_FALSE(t[3].hit(0x1235));
  EXPECT_EQ(t[3].in_use(), 0xFF);
  t.clear(3);
  EXPECT_FALSE(t[3].hit(0x1234));
  EXPECT_EQ(t[3].address, 0x1234);
}

// The summary follows every operation that changes an in-use byte, so the
// stop checks may skip what it leaves out.
TEST_F(Records, TableSummaryFollowsEveryOperation) {
  break_table b;
  watch_table w;
  EXPECT_FALSE(b.any_in_use());
  EXPECT_EQ(b.next_in_use(0), break_table::kSize);
  b.set(0, 0x0100);
  b.set(15, 0x0200);
  b.load(7, 0x0300, 0x01);  // any non-zero byte is in use, and kept as read
  // Records 0, 7 and 15 give 0x0001 + 0x0080 + 0x8000. The searches below return the first used
  // index from their start on, or kSize when none is left.
  EXPECT_EQ(b.in_use_mask(), 0x8081);
  EXPECT_EQ(b[7].in_use(), 0x01);
  EXPECT_EQ(b.next_in_use(1), 7);
  EXPECT_EQ(b.next_in_use(8), 15);
  EXPECT_EQ(b.next_in_use(16), break_table::kSize);
  b.load(15, 0x0200, 0x00);
  b.clear(0);
  EXPECT_EQ(b.in_use_mask(), 0x0080);
  b.release_all();
  EXPECT_FALSE(b.any_in_use());
  EXPECT_EQ(b[7].address, 0x0300);

  w.arm(4, &p.sfr, 0x90);
  w.arm(9, nullptr, 0x10);  // on, though it watches nothing
  EXPECT_EQ(w.in_use_mask(), 0x0210);
  w.disarm(4);
  EXPECT_EQ(w.in_use_mask(), 0x0200);
  EXPECT_FALSE(w[9].changed());
}

TEST_F(Records, WatchPointReportsEachChangeOnce) {
  watch_table t;
  EXPECT_FALSE(t[0].changed());  // no space
  EXPECT_EQ(t[0].value(), 0x00);
  p.internal_data.data[0x30] = 0x11;
  // Arming seeds current and previous from memory, so the first check is quiet. Later changed()
  // moves current into previous and stores the new byte, so a second call reports nothing.
  t.arm(0, &p.internal_data, 0x30);
  watch_point& w = t[0];
  EXPECT_EQ(w.current, 0x11);
  EXPECT_EQ(w.previous, 0x11);
  EXPECT_FALSE(w.changed());
  p.internal_data.data[0x30] = 0x22;
  EXPECT_TRUE(w.changed());
  EXPECT_EQ(w.previous, 0x11);
  EXPECT_EQ(w.current, 0x22);
  EXPECT_FALSE(w.changed());
  t.disarm(0);
  p.internal_data.data[0x30] = 0x33;
  // Disarming stops the reports, but the record keeps its space and address, so value() still
  // reads memory.
  EXPECT_FALSE(w.changed());
  EXPECT_EQ(w.value(), 0x33);
  EXPECT_EQ(w.address, 0x30);
}

TEST_F(Records, WatchPointOutsideItsSpaceReadsLow) {
  watch_table t;
  p.sfr.data[0x80] = 0x5A;
  // Address 0x10 lies below the sfr range, which starts at 0x80, so the read falls back to the
  // byte at low.
  t.arm(2, &p.sfr, 0x10);
  EXPECT_EQ(t[2].current, 0x5A);
  EXPECT_EQ(t[2].value(), 0x5A);
}

TEST_F(Records, ResyncTouchesOnlyPrevious) {
  watch_table t;
  t.arm(8, &p.external_data, 0x1000);
  watch_point& w = t[8];
  p.external_data.data[0x1000] = 0x44;
  w.resync();
  EXPECT_EQ(w.previous, 0x44);
  EXPECT_EQ(w.current, 0x00);
  t.disarm(8);
  p.external_data.data[0x1000] = 0x55;
  // A record that is not in use is left alone by resync, so previous keeps 0x44.
  w.resync();
  EXPECT_EQ(w.previous, 0x44);
}

}  // namespace
