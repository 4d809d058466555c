// The processor's input event file: line selection, the three stimulus
// kinds, the error state, and the output file's line handling.
#include "events/event.h"

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/arcnet/test_support.h"

namespace {

// Writes small stimulus files into a scratch directory, opens them through an event and checks
// what it then holds. Opening already decodes the first event, and each further read moves on by
// one, so memory a line depends on must be set before the read that reaches it. A bad line, the
// end of the input and a failed read all end in the error state with the file closed; the line
// number and error code tell them apart. The output tests check appending and when the bell rings,
// and put the shared bell hook back afterwards.
struct EventFile : testing::Test {
  test_support::scratch_dir dir;
  chip_spaces spaces;
  // Declared last and so destroyed first, while the spaces it points into and the directory with
  // its file still exist.
  event ev;

  // The last argument is the lowest address taken from the SFR space; a kind 2 line below it reads
  // internal data.
  EventFile() { ev.bind_memory(&spaces.idata, &spaces.sfr, spaces.sfr.low); }

  // Every call rewrites the same file, so a test may call it again to start over with new text.
  void open_text(const std::string& text) { ev.set_input(dir.write("in.inp", text).c_str()); }
};

// One line, decoded after open.
struct line_case {
  const char* name;
  const char* text;
  uint8_t p1;  // P1 when the line is read (kind 2 patches it)
  char state;
  // For kind 2, value is the whole patched byte. For kind 3 it is the mask of the bit, so bit 2
  // gives 04 and bit 7 gives 80, and bit_value holds the level.
  uint8_t kind, address, value, bit_value;
  uint32_t time;
};

// In the error rows only state, kind and time are compared, and time shows how far decoding got:
// "000000100" stops after eight digits with 10, and "0000001G" stops at the G with 1. A kind 2
// pattern is taken from a fixed column, 14 counted from 0. With the time cut to "100" the pattern
// starts at column 9, so only three of its characters are left from column 14 on. Patterns run
// from bit 7 down: 2F under 1x0xxxxx sets bit 7 and clears bit 5, giving 8F.
const line_case kLineCases[] = {
    {"kind1", "1,00000010,90,55\n", 0xFF, event::kWorking, 1, 0x90, 0x55, 0, 0x10},
    {"kind1_lower_case", "1,0000abCd,3f,e7\n", 0xFF, event::kWorking, 1, 0x3F, 0xE7, 0, 0xABCD},
    {"kind1_largest_time", "1,FFFFFFFF,FF,FF", 0xFF, event::kWorking, 1, 0xFF, 0xFF, 0, 0xFFFFFFFF},
    {"kind1_short_fields", "1,10,9,5\n", 0xFF, event::kWorking, 1, 0x09, 0x05, 0, 0x10},
    {"kind1_blank_before_number", "1, 00000010,90,55\n", 0xFF, event::kWorking, 1, 0x90, 0x55, 0, 0x10},
    {"kind1_missing_value", "1,00000010,90\n", 0xFF, event::kError, 1, 0x90, 0, 0, 0x10},
    {"kind1_nine_digit_time", "1,000000100,90,55\n", 0xFF, event::kError, 1, 0, 0, 0, 0x10},
    {"kind1_bad_digit", "1,0000001G,90,55\n", 0xFF, event::kError, 1, 0, 0, 0, 0x1},
    {"kind1_blank_before_comma", "1,00000010 ,90,55\n", 0xFF, event::kError, 1, 0, 0, 0, 0x10},
    {"kind1_only_kind", "1\n", 0xFF, event::kError, 1, 0, 0, 0, 0},
    {"kind2_keeps_other_bits", "2,00000100,90,xxxxxxx1\n", 0xA0, event::kWorking, 2, 0x90, 0xA1, 0, 0x100},
    {"kind2_columns_are_bits_7_to_0", "2,00001000,90,1x0xxxxx\n", 0x2F, event::kWorking, 2, 0x90, 0x8F, 0, 0x1000},
    {"kind2_upper_x_and_all_set", "2,00001000,90,1111XXXX\n", 0x05, event::kWorking, 2, 0x90, 0xF5, 0, 0x1000},
    {"kind2_all_clear", "2,00001000,90,00000000", 0xFF, event::kWorking, 2, 0x90, 0x00, 0, 0x1000},
    {"kind2_bad_pattern_char", "2,00000100,90,xxxx2xxx\n", 0xFF, event::kError, 2, 0x90, 0xFF, 0, 0x100},
    {"kind2_pattern_too_short", "2,00000100,90,xxxxxxx\n", 0xFF, event::kError, 2, 0x90, 0xFF, 0, 0x100},
    {"kind2_short_time_shifts_columns", "2,100,90,xxxxxxxx\n", 0xFF, event::kError, 2, 0x90, 0xFF, 0, 0x100},
    {"kind2_missing_address", "2,00000100\n", 0xFF, event::kError, 2, 0, 0, 0, 0x100},
    {"kind3_clear", "3,00000020,B0,2,0\n", 0xFF, event::kWorking, 3, 0xB0, 0x04, 0, 0x20},
    {"kind3_set_bit7", "3,00000020,b0,7,1\n", 0xFF, event::kWorking, 3, 0xB0, 0x80, 1, 0x20},
    {"kind3_bit_number_8", "3,00000020,B0,8,0\n", 0xFF, event::kError, 3, 0xB0, 0, 0, 0x20},
    {"kind3_bit_value_2", "3,00000020,B0,2,2\n", 0xFF, event::kError, 3, 0xB0, 0, 0, 0x20},
    {"kind3_missing_bit_value", "3,00000020,B0,2\n", 0xFF, event::kError, 3, 0xB0, 0, 0, 0x20},
};

class EventLine : public EventFile, public testing::WithParamInterface<line_case> {};

TEST_P(EventLine, DecodesLikeTheFileFormat) {
  const line_case& c = GetParam();
  // Must come before the open, which reads the line and patches this byte at once.
  spaces.sfr.byte_at(0x90) = c.p1;
  open_text(c.text);
  EXPECT_EQ(ev.state, c.state);
  EXPECT_EQ(ev.kind, c.kind);
  EXPECT_EQ(ev.time, c.time);
  if (c.state == event::kWorking) {
    EXPECT_EQ(ev.address, c.address);
    EXPECT_EQ(ev.value, c.value);
    EXPECT_EQ(ev.bit_value, c.bit_value);
    EXPECT_NE(ev.file, nullptr);
  } else {
    EXPECT_EQ(ev.file, nullptr) << "a bad line closes the file";
  }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, EventLine, testing::ValuesIn(kLineCases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// F0 with bit 6 cleared and bit 0 set is B1; starting from the 00 in the SFR space the result
// would be 01.
TEST_F(EventFile, Kind2BelowSfrLowPatchesInternalData) {
  spaces.idata.byte_at(0x30) = 0xF0;
  spaces.sfr.byte_at(0x80) = 0x00;  // would be read if the space were chosen wrongly
  open_text("2,00000100,30,x0xxxxx1\n");
  EXPECT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.value, 0xB1);
}

TEST_F(EventFile, Kind2SeesTheByteWhenItsLineIsRead) {
  // One event ahead: the second line is read when the first is consumed.
  spaces.sfr.byte_at(0x90) = 0xFF;
  open_text("1,00000010,90,00\n2,00000020,90,xxxxxxx1\n");
  EXPECT_EQ(ev.value, 0x00);
  spaces.sfr.byte_at(0x90) = ev.value;  // the owner applies the first event
  // Reads the second line only now, so the pattern patches the 00 just stored and gives 01.
  // Patched at open time, FF would have stayed FF.
  ev.read_next();
  EXPECT_EQ(ev.kind, 2);
  EXPECT_EQ(ev.value, 0x01);
  spaces.sfr.byte_at(0x90) = 0xFF;  // later changes do not reach the pending event
  EXPECT_EQ(ev.value, 0x01);
}

TEST_F(EventFile, CommentsAreSkippedAndABadLineEndsTheFile) {
  open_text(
      "; stimulus for the port test\n"
      "\n"
      "1,00000010,30,11\n"
      "# a comment may start with anything but 1, 2 or 3\n"
      " 1,00000015,30,99\n"
      "3,00000020,B0,2,0\n"
      "3,00000030,B0,8,0\n"
      "1,00000040,30,22\n");
  EXPECT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.time, 0x10u);
  ev.read_next();
  EXPECT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.kind, 3);
  EXPECT_EQ(ev.time, 0x20u);
  ev.read_next();
  EXPECT_EQ(ev.state, event::kError);
  EXPECT_EQ(ev.file, nullptr);
  ev.read_next();  // nothing after the bad line is read
  EXPECT_EQ(ev.state, event::kError);
  EXPECT_EQ(ev.time, 0x30u);
  // Remembered for the batch mode's warning: line 7, as read.
  EXPECT_EQ(ev.bad_line_number, 7u);
  EXPECT_STREQ(ev.bad_line, "3,00000030,B0,8,0");
}

TEST_F(EventFile, BadLineNumberCountsLinesNotPieces) {
  // A 200-character comment comes in three pieces but is one line.
  open_text(std::string(200, ';') + "\n1,00000010,30,11\n2,00000020,30,1x\n");
  ev.read_next();
  EXPECT_EQ(ev.state, event::kError);
  EXPECT_EQ(ev.bad_line_number, 3u);
  // An end of file is no bad line; reopening forgets the old one.
  open_text("1,00000010,30,11\n");
  ev.read_next();
  EXPECT_EQ(ev.state, event::kError);
  EXPECT_EQ(ev.bad_line_number, 0u);
}

// With no newline and no end of file to stop at, only the reader's own limit ends this open.
TEST_F(EventFile, AnEndlessLineEndsTheInput) {
  // /dev/zero is one line without an end: the reader stops at the cap.
  ev.set_input("/dev/zero");
  EXPECT_EQ(ev.state, event::kError);
  EXPECT_EQ(ev.file, nullptr);
  EXPECT_EQ(ev.bad_line_number, 1u);
}

TEST_F(EventFile, AFailedReadEndsTheInputAndIsToldOnce) {
  // /proc/self/mem opens, and its first read fails with EIO.
  int told = 0;
  // Set before the open, because the open already does the read that fails.
  ev.read_failed = [&told](const event& failed) {
    ++told;
    EXPECT_EQ(failed.read_error, EIO);
  };
  ev.set_input("/proc/self/mem");
  EXPECT_EQ(ev.state, event::kError);
  EXPECT_EQ(ev.read_error, EIO);
  // A further read in the error state must not call the handler again.
  ev.read_next();
  EXPECT_EQ(told, 1);
  // A file that reads well clears it.
  open_text("1,00000010,30,11\n");
  EXPECT_EQ(ev.read_error, 0);
  EXPECT_EQ(told, 1);
}

TEST_F(EventFile, AFailedWriteIsRememberedOnceTheBellRang) {
  int bells = 0;
  // The bell is a plain function pointer, so the lambda cannot capture; it reaches the local count
  // through this static pointer.
  static int* counter = nullptr;
  counter = &bells;
  void (*saved)() = event::bell;
  event::bell = [] { ++*counter; };
  ev.set_output("/dev/full");
  ev.write_line("line\n");
  ev.write_line("line\n");
  event::bell = saved;
  // Each failed write rings, while the error code stays until another output is set.
  EXPECT_EQ(bells, 2);
  EXPECT_EQ(ev.write_error, ENOSPC);
  ev.set_output(dir.path("fine.out").c_str());
  EXPECT_EQ(ev.write_error, 0);
  ev.write_line("line\n");
  EXPECT_EQ(ev.write_error, 0);
}

// The last line has no newline and still counts as a full event; the end shows only at the next
// read.
TEST_F(EventFile, EndOfFileGivesStateE) {
  open_text("1,00000010,30,11\n1,00000020,30,12");
  ev.read_next();
  EXPECT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.value, 0x12);
  ev.read_next();
  EXPECT_EQ(ev.state, event::kError);
  EXPECT_EQ(ev.file, nullptr);
}

TEST_F(EventFile, CommentOnlyFileIsInErrorAfterOpen) {
  open_text("; nothing here\n\n# nor here\n");
  EXPECT_EQ(ev.state, event::kError);
  EXPECT_EQ(ev.file, nullptr);
}

// Only a comment that reaches its newline is skipped. This one comes back as kind 0 and keeps the
// time of the event before it, so the owner sees one more working state before the end.
TEST_F(EventFile, UnterminatedCommentAtTheEndIsAnEventWithoutEffect) {
  open_text("1,00000010,30,11\n; trailing note");
  ev.read_next();
  EXPECT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.kind, 0);
  EXPECT_EQ(ev.time, 0x10u);
  ev.read_next();
  EXPECT_EQ(ev.state, event::kError);
}

TEST_F(EventFile, LongLinesAreReadIn79CharacterPieces) {
  // The first line is 79 characters of event plus a second event that
  // starts in column 79; a 200-character comment follows.
  std::string first = "1,00000010,30,11" + std::string(79 - 16, ' ') + "1,00000020,31,22\n";
  std::string comment = std::string(200, ';') + "\n";
  open_text(first + comment + "1,00000030,32,33\n");
  EXPECT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.value, 0x11);
  EXPECT_EQ(std::string(ev.line).size(), 79u);
  ev.read_next();
  EXPECT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.address, 0x31);
  EXPECT_EQ(ev.value, 0x22);
  ev.read_next();
  EXPECT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.address, 0x32);
  EXPECT_EQ(ev.value, 0x33);
}

// An event that never had a file starts in the error state, and reading it is harmless.
TEST_F(EventFile, MissingOrUnnamedFileIsInError) {
  ev.set_input(dir.path("absent.inp").c_str());
  EXPECT_EQ(ev.state, event::kError);
  EXPECT_EQ(ev.file, nullptr);
  ev.set_input("");
  EXPECT_EQ(ev.state, event::kError);
  event fresh;
  EXPECT_EQ(fresh.state, event::kError);
  fresh.read_next();
  EXPECT_EQ(fresh.state, event::kError);
}

TEST_F(EventFile, ReopenReadsFromTheStart) {
  open_text("1,00000010,30,11\n1,00000020,30,12\n");
  ev.read_next();
  ev.read_next();
  ASSERT_EQ(ev.state, event::kError);
  // Uses the stored name, so the file can be opened again after the end has closed it.
  ev.reopen();
  EXPECT_EQ(ev.state, event::kWorking);
  EXPECT_EQ(ev.value, 0x11);
  EXPECT_STREQ(ev.input_event_file, dir.path("in.inp").c_str());
}

TEST_F(EventFile, OverlongNameIsCutToTheField) {
  std::string name(400, 'n');
  ev.set_input(name.c_str());
  EXPECT_EQ(std::string(ev.input_event_file).size(), 256u);
  EXPECT_EQ(ev.state, event::kError);
  ev.set_output(name.c_str());
  EXPECT_EQ(std::string(ev.output_event_file).size(), 256u);
}

// The output file.
int bells = 0;
// A free function with a global count, as the hook takes a plain function pointer.
void count_bell() { ++bells; }

struct OutputFile : testing::Test {
  test_support::scratch_dir dir;
  event ev;
  // Initialised before the constructor body runs, so it holds the hook from before the swap. The
  // destructor restores it even when a test skips or fails early.
  void (*saved_bell)() = event::bell;
  OutputFile() {
    bells = 0;
    event::bell = count_bell;
  }
  ~OutputFile() override { event::bell = saved_bell; }
};

TEST_F(OutputFile, LinesAreAppendedToWhatIsThere) {
  std::string path = dir.write("log.out", "earlier run\n");
  ev.set_output(path.c_str());
  ev.write_line("00000010 first\n");
  ev.write_line("00000020 second\n");
  // Read back while the event is still alive, so each line must have reached the file when
  // write_line returns.
  EXPECT_EQ(test_support::read_file(path), "earlier run\n00000010 first\n00000020 second\n");
  EXPECT_EQ(bells, 0);
}

TEST_F(OutputFile, EmptyNameWritesNothing) {
  ev.write_line("lost\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path("")));
}

// The bell stands for a write that failed, not for a file that could not be opened.
TEST_F(OutputFile, UnopenableFileLosesTheLineQuietly) {
  ev.set_output(dir.path("no/such/dir/log.out").c_str());
  ev.write_line("lost\n");
  EXPECT_EQ(bells, 0);
}

TEST_F(OutputFile, ShortWriteRingsTheBell) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  ev.set_output("/dev/full");
  ev.write_line("no room\n");
  EXPECT_EQ(bells, 1);
}

}  // namespace
