// Direct, indirect and bit access: which space answers, and ie_ip_written.
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace {

// Checks where the processor's reads and writes land, starting each test from a reset processor.
// The tests plant bytes straight in the backing arrays, go through byte_at, the direct and
// indirect accessors or the bit operations, and compare the result with the arrays. ie_ip_written
// carries over between the steps of a test, so those steps depend on their order.
class Memory : public ::testing::Test {
 protected:
  void SetUp() override { p.reset(); }
  processor p;
};

TEST_F(Memory, OutOfBoundsAddressLandsOnLow) {
  p.internal_data.data[0x00] = 0x11;
  p.sfr.data[0x80] = 0x22;
  // References are compared, not values, so an equal byte in the wrong cell cannot pass. Internal
  // 0x80 is still in range, 0x81 falls back to 0x00.
  EXPECT_EQ(&p.internal_data.byte_at(0x81), &p.internal_data.data[0x00]);
  EXPECT_EQ(&p.internal_data.byte_at(0x80), &p.internal_data.data[0x80]);
  EXPECT_EQ(&p.internal_data.byte_at(0xFFFF), &p.internal_data.data[0x00]);
  EXPECT_EQ(&p.sfr.byte_at(0x10), &p.sfr.data[0x80]);
  EXPECT_EQ(&p.sfr.byte_at(0x100), &p.sfr.data[0x80]);
  EXPECT_EQ(&p.code.byte_at(0xFFFF), &p.code.data[0xFFFF]);
  EXPECT_EQ(&p.external_data.byte_at(0xFFFF), &p.external_data.data[0xFFFF]);
}

TEST_F(Memory, DirectSplitsAtSfrLowIndirectIsAlwaysRam) {
  p.internal_data.data[0x7F] = 0x7F;
  p.internal_data.data[0x80] = 0x80;
  p.internal_data.data[0x00] = 0x42;
  EXPECT_EQ(p.read_direct(0x7F), 0x7F);
  // Internal 0x80 holds 0x80, but the direct route reads the port, which is 0xFF after reset.
  EXPECT_EQ(p.read_direct(0x80), 0xFF);  // P0
  EXPECT_EQ(p.read_indirect(0x80), 0x80);
  EXPECT_EQ(p.read_indirect(0x81), 0x42);
  EXPECT_EQ(p.read_indirect(0xFF), 0x42);
}

TEST_F(Memory, IeIpWrittenFollowsTheLastDirectWrite) {
  p.write_direct(kIE, 0x81);
  EXPECT_EQ(p.sfr.ie_ip_written, 0xFF);
  p.write_indirect(0x30, 1);
  EXPECT_EQ(p.sfr.ie_ip_written, 0xFF);
  p.internal_data.byte_at(0x30) = 2;
  EXPECT_EQ(p.sfr.ie_ip_written, 0xFF);
  // A direct write to RAM resets the marker too, unlike the indirect one above.
  p.write_direct(0x30, 5);
  EXPECT_EQ(p.sfr.ie_ip_written, 0x00);
  p.write_direct(kIP, 1);
  EXPECT_EQ(p.sfr.ie_ip_written, 0xFF);
  p.add_indirect(0x30, 1);
  p.subtract_indirect(0x30, 1);
  EXPECT_EQ(p.sfr.ie_ip_written, 0xFF);
  p.add_direct(kA, 1);
  EXPECT_EQ(p.sfr.ie_ip_written, 0x00);
}

TEST_F(Memory, AddAndSubtractWrapWithoutFlags) {
  p.write_direct(kA, 0xFF);
  p.add_direct(kA, 1);
  EXPECT_EQ(p.read_direct(kA), 0x00);
  EXPECT_EQ(p.read_direct(kPSW), 0x00);
  p.subtract_direct(kA, 1);
  EXPECT_EQ(p.read_direct(kA), 0xFF);
  p.subtract_indirect(0x81, 1);  // lands on internal 0x00
  EXPECT_EQ(p.internal_data.data[0x00], 0xFF);
}

TEST_F(Memory, BitsOfRamAndSfr) {
  p.set_bit(0x00);
  EXPECT_EQ(p.internal_data.data[0x20], 0x01);
  p.set_bit(0x7F);
  // RAM bit n is bit n % 8 of byte 0x20 + n / 8, so 0x7F is bit 7 of 0x2F.
  EXPECT_EQ(p.internal_data.data[0x2F], 0x80);
  EXPECT_EQ(p.sfr.ie_ip_written, 0x00);  // RAM bits leave it alone
  p.set_bit(0xAF);
  EXPECT_EQ(p.read_direct(kIE), 0x80);
  EXPECT_EQ(p.sfr.ie_ip_written, 0xFF);
  p.set_bit(0x01);
  EXPECT_EQ(p.sfr.ie_ip_written, 0xFF);
  p.clear_bit(0x97);
  EXPECT_EQ(p.read_direct(kP1), 0x7F);
  EXPECT_EQ(p.sfr.ie_ip_written, 0x00);
  // IP bit 0 is already clear, yet the write still counts.
  p.clear_bit(0xB8);
  EXPECT_EQ(p.sfr.ie_ip_written, 0xFF);

  p.sfr.data[kPSW] = 0x80;
  EXPECT_EQ(p.test_bit(0xD7), 0x80);
  p.sfr.data[kPSW] = 0x7F;
  EXPECT_EQ(p.test_bit(0xD7), 0x00);
  // test_bit returns the masked byte, not 0 or 1.
  EXPECT_EQ(p.test_bit(0xD5), 0x20);
  EXPECT_EQ(p.test_bit(0x7F), 0x80);
}

}  // namespace
