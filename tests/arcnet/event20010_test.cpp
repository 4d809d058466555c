// The network's ARCNET event file: fourteen fields, the image layout, the
// repeat line.
#include "arcnet/event20010.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/arcnet/test_support.h"

namespace {

// Checks how event20010 turns a line of text into a pending event with a 15-byte register image.
// open_text writes a scratch file and hands it to set_input, which already decodes the first
// event, so a test can look at the fields straight away. From there read_next replaces the pending
// event with the next one, or sets kError at the end of the file.
struct ArcnetEventFile : testing::Test {
  scratch_dir dir;
  event20010 ev;
  void open_text(const std::string& text) { ev.set_input(dir.write("net.inp", text).c_str()); }
};

TEST_F(ArcnetEventFile, ConstructionHoldsTheResetImage) {
  const uint8_t expected[15] = {0xF1, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x00, 0xFF,
                                0x18, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00};
  EXPECT_EQ(std::memcmp(ev.image, expected, sizeof expected), 0);
  EXPECT_EQ(ev.state, event::kError);
}

TEST_F(ArcnetEventFile, ElevenValuesFillTheImageInLineOrder) {
  open_text("; node 1 comes up\n1,00000100,01,A1,A2,A3,A4,A5,A6,A7,A8,A9,AA,AB\n");
  ASSERT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.kind, 1);
  EXPECT_EQ(ev.time, 0x100u);
  EXPECT_EQ(ev.node, 1);
  // Status, Diag Status and both Reserved bytes are never set by a line.
  const uint8_t expected[15] = {0xF1, 0xA1, 0x00, 0xA2, 0xA3, 0xA4, 0xA5, 0xFF,
                                0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xFF, 0xAB};
  EXPECT_EQ(std::memcmp(ev.image, expected, sizeof expected), 0);
}

// The first line stops after ten register values, one short of the eleven needed. Fields are
// stored while the line is being read, so time keeps 0x100, but the image stays as it was. The
// complete second line is not reached because the file is closed.
TEST_F(ArcnetEventFile, ThirteenFieldsIsABadLine) {
  open_text("1,00000100,00,01,02,03,04,05,06,07,08,09,0A\n1,00000200,00,01,02,03,04,05,06,07,08,09,0A,0B\n");
  EXPECT_EQ(ev.state, event::kError);
  EXPECT_EQ(ev.file, nullptr);
  EXPECT_EQ(ev.image[kInterruptMask], 0x00) << "the image changes only for a complete line";
  EXPECT_EQ(ev.time, 0x100u);
}

TEST_F(ArcnetEventFile, NodeNumbersAboveOneAreRead) {
  open_text("1,00000010,02,00,FF,C0,00,00,18,00,00,00,00,00\n");
  EXPECT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.node, 2);
}

// The repeat is visible only as an unchanged event: kind stays 1 and time stays 0x10, and the 2
// from the line is not stored.
TEST_F(ArcnetEventFile, Kind2LineRepeatsThePendingEvent) {
  open_text(
      "1,00000010,01,84,0E,C0,00,00,18,00,00,00,00,00\n"
      "2\n"
      "1,00000020,00,00,FF,C0,00,00,18,00,00,00,00,00\n");
  uint8_t first[15];
  std::memcpy(first, ev.image, sizeof first);
  ev.read_next();
  EXPECT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.kind, 1);
  EXPECT_EQ(ev.time, 0x10u);
  EXPECT_EQ(ev.node, 1);
  EXPECT_EQ(std::memcmp(ev.image, first, sizeof first), 0);
  ev.read_next();
  EXPECT_EQ(ev.time, 0x20u);
  EXPECT_EQ(ev.node, 0);
  ev.read_next();
  EXPECT_EQ(ev.state, event::kError);
}

// Kind 0 marks the event without effect. Its time stays at 0x10 from the event before; the 0x20 on
// the line is not taken over.
TEST_F(ArcnetEventFile, Kind3LineIsAnEventWithoutEffect) {
  open_text("1,00000010,01,84,0E,C0,00,00,18,00,00,00,00,00\n3,00000020,B0,2,0\n");
  ev.read_next();
  EXPECT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.kind, 0);
  EXPECT_EQ(ev.time, 0x10u);
}

}  // namespace

// The fixed-column reader against the field reader: every line it accepts
// reads the same both ways. Lines as the trace writes them (which it must
// accept), the lines of the seed files, and each of them with one character
// replaced by something that breaks or bends the layout (any byte, in a few
// of the trace's lines), or cut short.
TEST(ArcnetEventLine, FixedColumnsReadAsTheFieldsDo) {
  std::vector<std::string> lines;
  std::mt19937 rng(7);
  for (int k = 0; k < 200; ++k) {
    register_image image;
    for (uint8_t& b : image) b = static_cast<uint8_t>(rng());
    char text[event20010::kLineSize];
    event20010::format_line(text, static_cast<uint32_t>(rng()), static_cast<uint16_t>(rng()), image);
    lines.emplace_back(text);
  }
  const std::string corpus = std::string(KORVAN_SOURCE_DIR) + "/tests/arcnet/corpus/arcnet_event20010_fuzz";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, 80));
  }
  // Among them the neighbours of the digits' ranges, in either case and
  // with the top bit set.
  const char kBends[] = {' ', '\t', ',', '0', 'f', 'G', '-', '\n', '\0', '/', ':', '@', '`', 'g', '\xB9', '\xC1'};
  // One buffer, as the reader has: a shorter line leaves the end of a longer
  // one behind its terminator.
  event20010::line_buffer buffer = {};
  int accepted = 0;
  auto check = [&buffer, &accepted](const std::string& line) {
    std::memcpy(buffer, line.c_str(), line.size() + 1);
    event20010::line_fields fixed, fields;
    event20010::read_fields(buffer, fields);
    if (!event20010::read_fixed_columns(buffer, fixed)) return false;
    ++accepted;
    EXPECT_EQ(fixed.count, fields.count) << line;
    EXPECT_EQ(fixed.read, fields.read) << line;
    EXPECT_EQ(fixed.kind, fields.kind) << line;
    EXPECT_EQ(fixed.time, fields.time) << line;
    EXPECT_EQ(fixed.node, fields.node) << line;
    EXPECT_EQ(std::memcmp(fixed.values, fields.values, sizeof fixed.values), 0) << line;
    return true;
  };
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const bool taken = check(line);
    if (k < 200 && std::endian::native == std::endian::little) {
      EXPECT_TRUE(taken) << "the trace's own layout: " << line;
    }
    // The first few trace lines get every byte value in every column.
    const auto bend = [&line, &check](std::size_t at, char c) {
      std::string bent = line;
      bent[at] = c;
      check(c == '\0' ? bent.substr(0, at) : bent);
    };
    for (std::size_t at = 0; at < line.size() && at < 48; ++at) {
      if (k < 4) {
        for (int c = 0; c < 256; ++c) bend(at, static_cast<char>(c));
      } else {
        for (char c : kBends) bend(at, c);
      }
    }
  }
  EXPECT_GT(accepted, 200);
}

// Lines taken whole from the read block against the same file read piece by
// piece: every field, the line buffer and the bad-line report after every
// read. The files: the seed and kept files, and one of trace-layout lines
// with every kind of tail (further fields, blanks, a carriage return, a zero
// byte, lengths around a piece's 79 characters, among them a piece that is
// not a line's start and begins with the layout), a blank before a field,
// comments, other kinds in column 0,
// and enough of them that lines cross the read block's end at many places;
// it ends on a bad line, so its line number is compared too.
TEST(ArcnetEventLine, WholeLinesReadAsPiecesDo) {
  scratch_dir dir;
  std::vector<std::string> files;
  const std::string corpus = std::string(KORVAN_SOURCE_DIR) + "/tests/arcnet/corpus/arcnet_event20010_fuzz";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  std::mt19937 rng(26);
  std::string text;
  while (text.size() < 3 * event_line_reader::kBlockSize) {
    register_image image;
    for (uint8_t& b : image) b = static_cast<uint8_t>(rng());
    char line[event20010::kLineSize];
    event20010::format_line(line, static_cast<uint32_t>(rng()), static_cast<uint16_t>(rng() % 3), image);
    std::string l(line, std::strlen(line) - 1);
    switch (rng() % 12) {
      case 0: l += ",12,34"; break;
      case 1: l += " ;" + std::string(rng() % 33, 'x'); break;  // every length up to a piece and past it
      case 2: l += '\r'; break;
      case 3: l += std::string(1, '\0') + "7"; break;
      case 4: l += std::string(20 + rng() % 60, ';'); break;  // 79 and more: the rest is a piece of its own
      case 5: l[0] = "23A;"[rng() % 4]; break;
      case 6: l = "; a comment"; break;
      case 7: l.insert(2, " "); break;  // a blank before a field: read, but not at fixed columns
      case 8: l += std::string(33, ',') + l; break;  // the second piece starts with the layout
      default: break;
    }
    text += l + '\n';
  }
  text += "1,zz\n";
  files.push_back(dir.write("mixed.inp", text));

  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    event20010 whole;
    event20010 pieces;
    pieces.take_whole_lines = false;
    whole.set_input(file.c_str());
    pieces.set_input(file.c_str());
    for (int reads = 0;; ++reads) {
      ASSERT_EQ(whole.state, pieces.state) << "read " << reads;
      ASSERT_EQ(whole.kind, pieces.kind) << "read " << reads;
      ASSERT_EQ(whole.time, pieces.time) << "read " << reads;
      ASSERT_EQ(whole.node, pieces.node) << "read " << reads;
      ASSERT_EQ(std::memcmp(whole.image, pieces.image, sizeof whole.image), 0) << "read " << reads;
      ASSERT_EQ(std::memcmp(whole.line, pieces.line, sizeof whole.line), 0) << "read " << reads;
      ASSERT_EQ(whole.bad_line_number, pieces.bad_line_number) << "read " << reads;
      ASSERT_STREQ(whole.bad_line, pieces.bad_line) << "read " << reads;
      ASSERT_EQ(whole.file == nullptr, pieces.file == nullptr) << "read " << reads;
      if (whole.state == event::kError) break;
      whole.read_next();
      pieces.read_next();
    }
    if (file.ends_with("mixed.inp")) {
      EXPECT_EQ(whole.bad_line_number, std::count(text.begin(), text.end(), '\n'));
    }
  }
}
