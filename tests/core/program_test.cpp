// Small assembled programs (tests/core/programs, built with as31) loaded with
// load_hex and run with the instruction cycle until they reach their final
// loop; the end state is what the source computes.
#include <gtest/gtest.h>

#include <string>

#include "core_fixture.h"

namespace {

constexpr uint16_t kDone = 0x0100;  // both programs end in a loop on itself here

// Steps until pc reaches `until`; false when it never does within the limit.
bool run_until(processor& p, uint16_t until, long limit = 1000000) {
  for (long i = 0; i < limit; ++i) {
    if (p.pc == until) return true;
    p.instruction_cycle();
  }
  return p.pc == until;
}

class Program : public ::testing::Test {
 protected:
  void load(const char* name) {
    p.reset();
    const std::string path = std::string(KORVAN_SOURCE_DIR) + "/tests/core/programs/" + name;
    p.load_hex(path.c_str(), p.code.data, p.code.low, p.code.high);
    ASSERT_EQ(path, p.hex_file_name);
  }
  processor p;
};

TEST_F(Program, SortCopiesSortsWritesAndSums) {
  load("sort.hex");
  ASSERT_TRUE(run_until(p, kDone));
  const uint8_t sorted[8] = {0x00, 0x05, 0x05, 0x42, 0x7E, 0x81, 0x93, 0xFF};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(p.internal_data.data[0x40 + i], sorted[i]) << i;
    EXPECT_EQ(p.external_data.data[0x1000 + i], sorted[i]) << i;
  }
  EXPECT_EQ(p.internal_data.data[0x30], 0xDD);  // sum 0x02DD
  EXPECT_EQ(p.internal_data.data[0x31], 0x02);
  EXPECT_EQ(p.read_direct(kSP), 0x60);
  EXPECT_EQ(p.read_direct(kDPH), 0x10);
  EXPECT_EQ(p.read_direct(kDPL), 0x08);
  EXPECT_EQ(p.read_direct(kP2), 0x10);  // the last MOVX @DPTR address
  EXPECT_EQ(p.read_direct(kP1), 0x07);
  EXPECT_EQ(p.internal_data.data[0x02], 0x00);  // R2 counted down

  // The final loop stays put and keeps counting two cycles.
  const uint32_t clock = p.software_clock;
  p.instruction_cycle();
  EXPECT_EQ(p.pc, kDone);
  EXPECT_EQ(p.software_clock, clock + 2);
}

TEST_F(Program, ArithmeticBcdMulDivBits) {
  load("arith.hex");
  ASSERT_TRUE(run_until(p, kDone));
  const uint8_t want[8] = {0x12, 0x69, 0xA8, 0x03, 0x0D, 0x11, 0x02, 0x80};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.internal_data.data[0x30 + i], want[i]) << std::hex << 0x30 + i;
  EXPECT_EQ(p.internal_data.data[0x0B], 0x56);  // R3 of bank 1
  EXPECT_EQ(p.internal_data.data[0x21], 0xA5);
  EXPECT_EQ(p.internal_data.data[0x20], 0x01);
  EXPECT_EQ(p.internal_data.data[0x07], 0x02);  // R7 of bank 0: the JBC loop ran twice
  EXPECT_EQ(p.read_direct(kSP), 0x50);
}

}  // namespace
