// The HEX loader on small files: data records only, bad pairs skipped without
// advancing, nothing stored outside the window, names only after a read.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "core_fixture.h"

namespace {

class HexLoader : public ::testing::Test {
 protected:
  void SetUp() override { p.reset(); }
  std::string write(const std::string& text) { return scratch.write("prog.hex", text); }
  void load(const std::string& text) {
    path = write(text);
    p.load_hex(path.c_str(), p.code.data, p.code.low, p.code.high);
  }
  test_support::scratch_dir scratch;
  const std::filesystem::path& dir = scratch.dir();
  std::string path;
  processor p;
};

TEST_F(HexLoader, DataRecordAndName) {
  load(":0300300002ABCD43\n:00000001FF\n");
  EXPECT_EQ(p.code.data[0x30], 0x02);
  EXPECT_EQ(p.code.data[0x31], 0xAB);
  EXPECT_EQ(p.code.data[0x32], 0xCD);
  EXPECT_EQ(p.code.data[0x33], 0x00);
  EXPECT_EQ(path, p.hex_file_name);
  EXPECT_EQ(path, p.env_hex_file_name);
}

TEST_F(HexLoader, NoWrapPastTheTopOfTheWindow) {
  load(":02FFFF00AABB00\n");
  EXPECT_EQ(p.code.data[0xFFFF], 0xAA);
  EXPECT_EQ(p.code.data[0x0000], 0x00);
}

TEST_F(HexLoader, OnlyTheSecondTypeDigitCounts) {
  load(":020000040000FA\n:00000001FF\n:02001010AABB00\n:02002021CCDD00\n:0100400211\n");
  EXPECT_EQ(p.code.data[0x0010], 0xAA);
  EXPECT_EQ(p.code.data[0x0011], 0xBB);
  EXPECT_EQ(p.code.data[0x0020], 0x00);
  EXPECT_EQ(p.code.data[0x0040], 0x00);
  EXPECT_EQ(p.code.data[0x0000], 0x00);
}

TEST_F(HexLoader, BadPairDoesNotAdvance) {
  load(":03001000AAZZCC00\n");
  EXPECT_EQ(p.code.data[0x10], 0xAA);
  EXPECT_EQ(p.code.data[0x11], 0xCC);
  EXPECT_EQ(p.code.data[0x12], 0x00);
}

TEST_F(HexLoader, SkipsLinesWithBadFieldsAndKeepsOldBytes) {
  p.code.data[0x50] = 0x99;
  load("junk\n:0G00500011\n:010G500011\n;01005000EE\n:01006000ee\n:01007000Ab\n\n:01\n");
  EXPECT_EQ(p.code.data[0x50], 0x99);
  EXPECT_EQ(p.code.data[0x60], 0xEE);
  EXPECT_EQ(p.code.data[0x70], 0xAB);
}

TEST_F(HexLoader, PairsBeyondTheLineAreBad) {
  // Count says 4, but only two pairs follow; the line end is not a digit.
  p.code.data[0x82] = 0x77;
  load(":04008000112\n");
  EXPECT_EQ(p.code.data[0x80], 0x11);
  EXPECT_EQ(p.code.data[0x81], 0x00);
  EXPECT_EQ(p.code.data[0x82], 0x77);
  // A short last line without a line end, and stale bytes of a longer earlier
  // line must not be read as its pairs.
  load(":0400A000AABBCCDD00\n:0400B000EE");
  EXPECT_EQ(p.code.data[0xB0], 0xEE);
  EXPECT_EQ(p.code.data[0xB1], 0x00);
  EXPECT_EQ(p.code.data[0xB2], 0x00);
}

TEST_F(HexLoader, LongRecordIsCutAtTheLinePiece) {
  // 40 data bytes need 80 digits after the 9-character head: the piece of 79
  // characters holds 35 pairs; the rest of the line is a separate piece.
  std::string line = ":28020000";
  for (int i = 0; i < 40; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", i + 1);
    line += pair;
  }
  line += "00\n";
  load(line);
  for (int i = 0; i < 35; ++i) EXPECT_EQ(p.code.data[0x0200 + i], i + 1) << i;
  for (int i = 35; i < 40; ++i) EXPECT_EQ(p.code.data[0x0200 + i], 0) << i;
}

TEST_F(HexLoader, WindowLimitsTheStore) {
  std::vector<uint8_t> store(0x40, 0xEE);
  const std::string file = write(":0400100011223344\n:01002000FF\n:01000000FF\n");
  p.load_hex(file.c_str(), store.data(), 0x0011, 0x0012);
  EXPECT_EQ(store[0x10], 0xEE);
  EXPECT_EQ(store[0x11], 0x22);
  EXPECT_EQ(store[0x12], 0x33);
  EXPECT_EQ(store[0x13], 0xEE);
  EXPECT_EQ(store[0x20], 0xEE);
  EXPECT_EQ(store[0x00], 0xEE);
}

TEST_F(HexLoader, UnreadableFileChangesNothing) {
  std::strcpy(p.hex_file_name, "old.hex");
  std::strcpy(p.env_hex_file_name, "old.hex");
  p.load_hex((dir / "missing.hex").string().c_str(), p.code.data, 0, 0xFFFF);
  EXPECT_STREQ(p.hex_file_name, "old.hex");
  // A directory opens but cannot be read.
  p.load_hex(dir.string().c_str(), p.code.data, 0, 0xFFFF);
  EXPECT_STREQ(p.hex_file_name, "old.hex");
  EXPECT_STREQ(p.env_hex_file_name, "old.hex");
}

TEST_F(HexLoader, AnEndlessInputIsRefusedAtTheCap) {
  std::strcpy(p.hex_file_name, "old.hex");
  p.code.data[0] = 0x12;
  p.load_hex("/dev/zero", p.code.data, 0, 0xFFFF);
  EXPECT_TRUE(p.hex_too_large);
  EXPECT_STREQ(p.hex_file_name, "old.hex");
  EXPECT_EQ(p.code.data[0], 0x12);
  // The next load of a real file clears the mark.
  p.load_hex(write(":0100000055AA\n").c_str(), p.code.data, 0, 0xFFFF);
  EXPECT_FALSE(p.hex_too_large);
  EXPECT_EQ(p.code.data[0], 0x55);
}

TEST_F(HexLoader, OverlongNameIsCut) {
  std::filesystem::path deep = dir;
  // Build a path longer than the name field out of short components.
  for (int i = 0; i < 30; ++i) deep /= "abcdefghij";
  std::filesystem::create_directories(deep);
  const std::string file = (deep / "p.hex").string();
  std::ofstream(file) << ":0100000042\n";
  p.load_hex(file.c_str(), p.code.data, 0, 0xFFFF);
  EXPECT_EQ(p.code.data[0], 0x42);
  EXPECT_EQ(std::strlen(p.hex_file_name), static_cast<std::size_t>(kFileNameSize - 1));
  EXPECT_EQ(std::string(p.hex_file_name), file.substr(0, kFileNameSize - 1));
}

// Random records and noise: whatever the lines hold, nothing outside the
// window is written (the store here is only as large as the window needs).
TEST_F(HexLoader, RandomLinesNeverWriteOutsideTheWindow) {
  std::mt19937 random(12345);
  const char alphabet[] = "0123456789ABCDEFabcdefXZ: \r";
  std::string text;
  for (int line = 0; line < 2000; ++line) {
    std::string l = ":";
    char head[16];
    std::snprintf(head, sizeof head, "%02X%04X%02X", static_cast<unsigned>(random() % 0x40),
                  static_cast<unsigned>(random() % 0x60), static_cast<unsigned>(random() % 2 ? 0 : random() % 0x30));
    l += head;
    const int tail = static_cast<int>(random() % 120);
    for (int i = 0; i < tail; ++i) l += alphabet[random() % (sizeof alphabet - 1)];
    text += l + "\n";
  }
  const std::string file = write(text);
  std::vector<uint8_t> store(0x31, 0xEE);
  p.load_hex(file.c_str(), store.data() + 0x10, 0x0000, 0x0010);  // [0x10, 0x20] of the vector
  for (std::size_t i = 0; i < 0x10; ++i) EXPECT_EQ(store[i], 0xEE) << i;
  for (std::size_t i = 0x21; i < 0x31; ++i) EXPECT_EQ(store[i], 0xEE) << i;
  int written = 0;
  for (std::size_t i = 0x10; i <= 0x20; ++i) written += store[i] != 0xEE ? 1 : 0;
  EXPECT_GT(written, 0);  // the window itself was loaded
}

}  // namespace
