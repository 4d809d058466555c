// The serial line against the chip's own serial port: frames the port
// sends come out as bytes, queued bytes go in through RXD at the
// receiver's bit timing.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "chip/peripheral_wiring.h"
#include "chip/proc20051.h"
#include "serial/serial_line.h"

using namespace sfr_address;

namespace {

class recording_sink final : public serial_sink {
 public:
  std::string bytes;
  std::vector<std::string> notices;
  void serial_byte(uint8_t b) override { bytes.push_back(static_cast<char>(b)); }
  void serial_notice(const char* text) override { notices.emplace_back(text); }
};

// A chip looping on SJMP $ with timer 1 in mode 2 overflowing at every
// (two-cycle) step; the test plays the firmware by touching the SFRs between steps.
class serial_line_test : public ::testing::Test {
 protected:
  std::unique_ptr<proc20051> chip = std::make_unique<proc20051>();
  recording_sink sink;
  std::unique_ptr<serial_line> line;

  void start(uint8_t scon, bool overflow_clock = true, uint8_t th1 = 0xFE) {
    chip->serial_clock_overflow = overflow_clock;
    chip->reset();
    chip->code.byte_at(0) = 0x80;  // SJMP $
    chip->code.byte_at(1) = 0xFE;
    sfr(TMOD) = 0x20;
    sfr(TH1) = th1;
    sfr(TL1) = th1;
    sfr(TCON) = 0x40;  // TR1
    sfr(SCON) = scon;
    line = std::make_unique<serial_line>(*chip, &sink);
    chip->watcher = line.get();
  }
  uint8_t& sfr(uint16_t a) { return chip->sfr.byte_at(a); }
  bool ri() { return (sfr(SCON) & 0x01) != 0; }
  bool ti() { return (sfr(SCON) & 0x02) != 0; }
  void clear_ri() { sfr(SCON) = static_cast<uint8_t>(sfr(SCON) & ~0x01); }
  void clear_ti() { sfr(SCON) = static_cast<uint8_t>(sfr(SCON) & ~0x02); }
  // Steps until `done` holds or the limit runs out; true when it held.
  template <class F>
  bool step_until(F done, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      chip->step();
    }
    return done();
  }
};

struct frame_case {
  uint8_t scon;  // mode 1 (0x50) or mode 3 (0xD0), receiver on
  uint8_t byte;
  bool ninth;
};

class SerialLineFrames : public serial_line_test, public ::testing::WithParamInterface<frame_case> {};

TEST_P(SerialLineFrames, GoOutAsBytesAndComeInWithTheirNinthBit) {
  const frame_case c = GetParam();
  start(c.scon);
  // Out: the port shifts the byte onto TXD; the decoder hands it on at TI.
  if (c.ninth) sfr(SCON) |= 0x08;  // TB8
  sfr(SBUF) = c.byte;
  ASSERT_TRUE(step_until([&] { return ti(); }));
  chip->step();
  EXPECT_EQ(sink.bytes, std::string(1, static_cast<char>(c.byte)));

  // In: the byte and its ninth bit reach SBUF and RB8 with RI.
  line->queue(c.byte, c.ninth);
  ASSERT_TRUE(step_until([&] { return ri(); }));
  EXPECT_EQ(sfr(SBUF), c.byte);
  if (c.scon == 0xD0) {
    EXPECT_EQ((sfr(SCON) & 0x04) != 0, c.ninth);
  }
  EXPECT_EQ(chip->serial_port()->rx_history[9], c.byte);
  EXPECT_EQ(line->queued(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ModesOneAndThree, SerialLineFrames,
                         ::testing::Values(frame_case{0x50, 0x41, true}, frame_case{0x50, 0x02, true},
                                           frame_case{0x50, 0xFF, true}, frame_case{0x50, 0xA5, false},
                                           frame_case{0xD0, 0x55, false}, frame_case{0xD0, 0x55, true},
                                           frame_case{0xD0, 0x80, true}, frame_case{0xD0, 0x01, false}));

TEST_F(serial_line_test, BackToBackFramesArriveInOrderWhenTheFirmwareKeepsUp) {
  start(0x50);
  const std::string text = "Hi\r\n\x7F\x01";
  for (char ch : text) line->queue(static_cast<uint8_t>(ch));
  std::string got;
  for (int i = 0; i < 200000 && got.size() < text.size(); ++i) {
    chip->step();
    if (ri()) {
      got.push_back(static_cast<char>(sfr(SBUF)));
      clear_ri();
    }
  }
  EXPECT_EQ(got, text);
  // Ten bits of sixteen ticks each, one tick per step here, and no more
  // than a few ticks of gap between the frames.
  EXPECT_LE(chip->software_clock, 2u * 170u * text.size());
}

TEST_F(serial_line_test, BytesWaitWhileRiStaysSetOrTheReceiverIsOffAndNoneIsLost) {
  start(0x40);  // mode 1, REN off
  line->queue('a');
  line->queue('b');
  line->queue('c');
  for (int i = 0; i < 2000; ++i) chip->step();
  EXPECT_FALSE(ri());
  EXPECT_EQ(line->queued(), 3u);

  sfr(SCON) = 0x50;  // the receiver on
  ASSERT_TRUE(step_until([&] { return ri(); }));
  EXPECT_EQ(sfr(SBUF), 'a');
  // RI left set: the next frame waits, for as long as it takes.
  for (int i = 0; i < 5000; ++i) chip->step();
  EXPECT_EQ(sfr(SBUF), 'a');
  EXPECT_EQ(line->queued(), 2u);
  EXPECT_FALSE(line->sending());

  std::string got = "a";
  clear_ri();
  for (int i = 0; i < 20000 && got.size() < 3; ++i) {
    chip->step();
    if (ri()) {
      got.push_back(static_cast<char>(sfr(SBUF)));
      clear_ri();
    }
  }
  EXPECT_EQ(got, "abc");
}

TEST_F(serial_line_test, NoFrameStartsBeforeTheClockGiven) {
  start(0x50);
  line->queue('x');
  line->hold_until(0x1000);
  ASSERT_TRUE(step_until([&] { return line->sending(); }, 5000));
  EXPECT_GE(chip->software_clock, 0x1000u);
}

TEST_F(serial_line_test, AResetDropsTheFrameOnTheWireButKeepsTheQueue) {
  start(0x50);
  line->queue('1');
  line->queue('2');
  ASSERT_TRUE(step_until([&] { return line->sending(); }));
  for (int i = 0; i < 30; ++i) chip->step();
  chip->reset();  // the port is built anew: the half-sent '1' is gone
  sfr(TMOD) = 0x20;
  sfr(TH1) = 0xFE;
  sfr(TCON) = 0x40;
  sfr(SCON) = 0x50;
  ASSERT_TRUE(step_until([&] { return ri(); }));
  EXPECT_EQ(sfr(SBUF), '2');
  EXPECT_EQ(line->queued(), 0u);
}

// RXD: while the line sends a frame it has the pin, so stimulus events on
// RXD in the middle of one change nothing the receiver sees; between
// frames the events have it.
TEST_F(serial_line_test, TheLineHasRxdWhileItSendsAndTheEventsBetweenFrames) {
  const std::string events = ::testing::TempDir() + "serial_line_rxd.inp";
  {
    std::FILE* f = std::fopen(events.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(
        "3,00000060,B0,0,0\n3,00000070,B0,0,1\n3,000000A0,B0,0,0\n3,000000C8,B0,0,1\n"
        "3,00000400,B0,0,0\n",
        f);
    std::fclose(f);
  }
  std::snprintf(chip->event_manager.input_event_file, sizeof chip->event_manager.input_event_file, "%s",
                events.c_str());
  start(0x50);
  line->queue('U');
  ASSERT_TRUE(step_until([&] { return ri(); }));
  EXPECT_EQ(sfr(SBUF), 'U');
  EXPECT_LT(chip->software_clock, 0x400u);  // the events above came during the frame
  clear_ri();
  ASSERT_TRUE(step_until([&] { return chip->software_clock > 0x410; }));
  EXPECT_FALSE(line->sending());
  EXPECT_EQ(sfr(P3) & 0x01, 0);  // the last event's level, left alone
  std::remove(events.c_str());
}

TEST_F(serial_line_test, AStuckTf1GivesTheNoticeOnceAndTheOverflowClockSends) {
  // The idiom: timer 1 as baud generator, TF1 never cleared.
  start(0x50, false);
  sfr(SBUF) = 'H';
  for (int i = 0; i < 3 * static_cast<int>(serial_line::kStallCycles); ++i) chip->step();
  EXPECT_FALSE(ti());
  EXPECT_EQ(sink.bytes, "");
  ASSERT_EQ(sink.notices.size(), 1u);
  EXPECT_NE(sink.notices[0].find("--serial-clock=overflow"), std::string::npos);

  start(0x50, true);
  sfr(SBUF) = 'H';
  ASSERT_TRUE(step_until([&] { return ti(); }));
  chip->step();
  EXPECT_EQ(sink.bytes, "H");
  EXPECT_TRUE(sink.notices.size() == 1u);  // nothing new
}

TEST_F(serial_line_test, ModesZeroAndTwoHandOnWhatThePortCompletes) {
  for (uint8_t scon : {uint8_t{0x10}, uint8_t{0x90}}) {
    sink.bytes.clear();
    start(scon);
    sfr(SBUF) = 0x3C;
    chip->step();
    chip->step();
    EXPECT_EQ(sink.bytes, "\x3C") << int{scon};
  }
}

}  // namespace
