// The waveform writer on a chip: a valid file, only changes, the TXD
// transitions of one byte, the time scale, and time past the 32-bit clock.
#include "serial/vcd_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chip/peripheral_wiring.h"
#include "tests/support/scratch_dir.h"
#include "vcd_reader.h"

using namespace sfr_address;

namespace {

TEST(VcdTimescale, IsTheCoarsestExactUnitOfAMachineCycle) {
  struct row {
    uint64_t hz;
    const char* scale;
    uint64_t per_cycle;
    bool exact;
  };
  for (const row& r : {row{12000000, "1 us", 1, true}, row{24000000, "100 ns", 5, true},
                       row{16000000, "10 ns", 75, true}, row{11059200, "1 ps", 0, false}}) {
    uint64_t per = 0;
    bool exact = false;
    EXPECT_EQ(vcd_writer::timescale_for(r.hz, per, exact), r.scale) << r.hz;
    EXPECT_EQ(per, r.per_cycle) << r.hz;
    EXPECT_EQ(exact, r.exact) << r.hz;
  }
}

class vcd_test : public ::testing::Test {
 protected:
  test_support::scratch_dir dir;
  std::string scratch(const char* suffix) const { return dir.path(std::string("run") + suffix); }
  std::unique_ptr<proc20051> chip = std::make_unique<proc20051>();
  void SetUp() override {
    chip->serial_clock_overflow = true;
    chip->reset();
    chip->code.byte_at(0) = 0x80;  // SJMP $
    chip->code.byte_at(1) = 0xFE;
  }
  uint8_t& sfr(uint16_t a) { return chip->sfr.byte_at(a); }
};

TEST_F(vcd_test, TxdShowsTheStartBitTheDataBitsAndTheStopBitOfOneByte) {
  const std::string path = scratch(".vcd");
  {
    vcd_writer w(*chip);
    std::string error;
    ASSERT_TRUE(w.open(path.c_str(), 12000000, error)) << error;
    chip->watcher = &w;
    sfr(TMOD) = 0x20;
    sfr(TH1) = 0xFE;  // an overflow at every two-cycle step
    sfr(TL1) = 0xFE;
    sfr(TCON) = 0x40;
    sfr(SCON) = 0x40;
    sfr(SBUF) = 0x4B;  // 1101 0010 on the wire, least significant bit first
    for (int i = 0; i < 400 && !(sfr(SCON) & 0x02); ++i) chip->step();
    for (int i = 0; i < 40; ++i) chip->step();
    chip->watcher = nullptr;
    ASSERT_TRUE(w.close());
  }
  vcd_file f;
  std::string error;
  ASSERT_TRUE(read_vcd(path, f, error)) << error;
  EXPECT_EQ(f.timescale, "1 us");
  EXPECT_EQ(f.widths["P3"], 8);
  EXPECT_EQ(f.widths["P1_0"], 1);

  const auto& txd = f.signals["TXD"];
  ASSERT_GE(txd.size(), 2u);
  EXPECT_EQ(txd[0].value, 1u);  // idle high in $dumpvars
  EXPECT_EQ(txd[1].value, 0u);  // the start bit
  // Only changes are written.
  for (size_t i = 1; i < txd.size(); ++i) EXPECT_NE(txd[i].value, txd[i - 1].value);
  // One tick per two-cycle step, sixteen ticks per bit: 32 us a bit.
  const uint64_t start = txd[1].time;
  const uint64_t bit = 32;
  unsigned byte = 0;
  for (unsigned k = 0; k < 8; ++k) byte |= static_cast<unsigned>(f.at("TXD", start + bit * (k + 1) + bit / 2)) << k;
  EXPECT_EQ(byte, 0x4Bu);
  EXPECT_EQ(f.at("TXD", start + bit * 9 + bit / 2), 1u);  // stop bit
  // TI rises with the stop bit; TXD and P3_1 agree throughout.
  ASSERT_FALSE(f.signals["TI"].empty());
  EXPECT_EQ(f.signals["TI"].back().value, 1u);
  EXPECT_EQ(f.signals["P3_1"].size(), txd.size());
}

TEST_F(vcd_test, TimeGoesOnPastTheTopOfTheThirtyTwoBitClock) {
  const std::string path = scratch(".vcd");
  {
    vcd_writer w(*chip);
    std::string error;
    chip->software_clock = 0xFFFFFFF0u;
    ASSERT_TRUE(w.open(path.c_str(), 12000000, error)) << error;
    chip->watcher = &w;
    for (int i = 0; i < 20; ++i) {
      sfr(P1) = static_cast<uint8_t>(i);
      chip->step();
    }
    chip->watcher = nullptr;
  }  // closed by the destructor
  vcd_file f;
  std::string error;
  ASSERT_TRUE(read_vcd(path, f, error)) << error;
  EXPECT_GT(f.end_time, 0xFFFFFFFFull);
  EXPECT_EQ(f.signals["P1"].back().value, 19u);
}

TEST_F(vcd_test, TimeMarksAreTheClockAcrossNewDigitsAndJumps) {
  // Across every count of digits, leading zeros among the last eight, short
  // steps that carry through several digits, long ones, and the change of
  // the digits above the last eight.
  std::vector<uint32_t> clocks = {3,         9,         10,        99,        100,       998,      1003,     1997,
                                  99999,     100000,    100999,    199999,    200000,    200099,   10000001, 99999999,
                                  100000000, 100000001, 123456789, 123456790, 200000099, 200000100};
  // A walk of short and a few long steps across 3 * 10^8.
  uint32_t seed = 1;
  for (uint32_t t = 299990000; clocks.size() < 3000;) {
    seed = seed * 1103515245u + 12345u;
    t += (seed >> 16) % 97 == 0 ? 1000 + (seed >> 8) % 5000 : 1 + (seed >> 16) % 150;
    clocks.push_back(t);
  }
  for (uint32_t t : {999999999u, 1000000000u, 1000000007u, 4000000000u, 4000000999u}) clocks.push_back(t);
  const std::string path = scratch(".vcd");
  {
    vcd_writer w(*chip);
    std::string error;
    chip->software_clock = 0;
    ASSERT_TRUE(w.open(path.c_str(), 12000000, error)) << error;
    for (size_t i = 0; i < clocks.size(); ++i) {
      chip->software_clock = clocks[i];
      sfr(P1) = static_cast<uint8_t>(i);
      w.after_step();
    }
  }
  vcd_file f;
  std::string error;
  ASSERT_TRUE(read_vcd(path, f, error)) << error;
  const auto& p1 = f.signals["P1"];
  ASSERT_EQ(p1.size(), clocks.size() + 1);  // and the first value in $dumpvars
  for (size_t i = 0; i < clocks.size(); ++i) {
    EXPECT_EQ(p1[i + 1].time, clocks[i]) << i;
    EXPECT_EQ(p1[i + 1].value, i & 0xFF) << i;
  }
}

TEST(VcdOpen, FailsCleanlyOnAPathThatCannotBeWritten) {
  proc20051 chip;
  chip.reset();
  vcd_writer w(chip);
  std::string error;
  EXPECT_FALSE(w.open("/nonexistent-dir/x.vcd", 12000000, error));
  EXPECT_NE(error.find("/nonexistent-dir/x.vcd"), std::string::npos);
  EXPECT_FALSE(w.is_open());
  // A full device: the header's write fails and says so.
  vcd_writer full(chip);
  EXPECT_FALSE(full.open("/dev/full", 12000000, error));
}

}  // namespace
