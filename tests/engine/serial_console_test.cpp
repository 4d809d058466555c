// The interactive serial console's text: what a terminal would show for
// the bytes the firmware sends, and the scrollback's bound.
#include "engine/serial_console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// bytes is a std::string so that a case can carry a NUL. column is where the next byte goes, not
// the length of the line: after abcd, CR and X the line still has four characters but the column
// is 1.
struct shown_case {
  const char* what;
  std::string bytes;
  std::string last_line;
  size_t column;
};

TEST(SerialConsoleText, ShowsTheBytesAsATerminalWould) {
  proc20051 chip;
  chip.reset();
  for (const shown_case& c : {
           shown_case{"plain", "abc", "abc", 3},
           shown_case{"CR goes back over the line", "abcd\rX", "Xbcd", 1},
           shown_case{"LF starts a line", "one\ntwo", "two", 3},
           shown_case{"Backspace moves back, the next byte overwrites", "ab\bc", "ac", 2},
           shown_case{"Backspace stops at the start", "\b\bz", "z", 1},
           shown_case{"Tab to the next multiple of 8", "a\tb", "a       b", 9},
           shown_case{"control bytes shown as ^X", std::string("\x01\x1B\x7F", 3), "^A^[^?", 6},
           shown_case{"NUL too", std::string(1, '\0'), "^@", 2},
           shown_case{"bytes above 7F as their value", "\xE9", "<E9>", 4},
       }) {
    // A new console for each case, since a line or column left by the case before would change the
    // result. The bytes go straight into serial_byte; the chip never steps here.
    serial_console console(chip);
    for (char ch : c.bytes) console.serial_byte(static_cast<uint8_t>(ch));
    EXPECT_EQ(console.lines.back(), c.last_line) << c.what;
    EXPECT_EQ(console.column, c.column) << c.what;
  }
}

// A console opened after the firmware has sent shows those bytes too, once
// each.
TEST(SerialConsoleText, AWindowOpenedLateShowsEverythingSentSinceTheStart) {
  proc20051 chip;
  chip.reset();
  const std::string hex = std::string(KORVAN_SOURCE_DIR) + "/tests/batch/programs/serial.hex";  // sends 'A'
  chip.load_hex(hex.c_str(), chip.code.data, chip.code.low, chip.code.high);
  serial_console console(chip);
  // The bound makes a program that never sends fail at the assertion below instead of hanging the
  // test.
  for (int i = 0; i < 200000 && chip.serial_port()->tx_frames == 0; ++i) chip.step();
  ASSERT_EQ(chip.serial_port()->tx_frames, 1u);
  EXPECT_EQ(console.lines.back(), "");  // not attached: nothing shown yet
  console.attach();
  EXPECT_EQ(console.lines.back(), "A");
  // Leaves time for a second copy of the byte to turn up; the line would then read AA.
  for (int i = 0; i < 10000; ++i) chip.step();
  EXPECT_EQ(console.lines.back(), "A");  // not again when the line takes over
  console.detach();
}

TEST(SerialConsoleText, KeepsAtLeastAThousandLinesAndWrapsLongOnes) {
  proc20051 chip;
  chip.reset();
  serial_console console(chip);
  for (int i = 0; i < 5000; ++i) {
    for (char ch : std::to_string(i)) console.serial_byte(static_cast<uint8_t>(ch));
    console.serial_byte('\n');
  }
  EXPECT_GE(console.lines.size(), 1000u);
  EXPECT_LE(console.lines.size(), serial_console::kScrollback);
  // The LF after 4999 has already opened an empty line, so the last number stands one before the
  // back.
  EXPECT_EQ(console.lines[console.lines.size() - 2], "4999");
  // The empty line takes the first kMaxColumns bytes, then the text wraps and the three extra ones
  // stand alone on a new line.
  for (size_t i = 0; i < serial_console::kMaxColumns + 3; ++i) console.serial_byte('x');
  EXPECT_EQ(console.lines.back(), "xxx");
}

TEST(SerialConsoleText, TheNoticeIsTakenOnceAndStartsWithACapital) {
  proc20051 chip;
  chip.reset();
  serial_console console(chip);
  std::string text;
  EXPECT_FALSE(console.take_notice(text));
  console.serial_notice("the firmware waits");
  ASSERT_TRUE(console.take_notice(text));
  EXPECT_EQ(text, "The firmware waits");
  // Taking the notice also clears it.
  EXPECT_FALSE(console.take_notice(text));
}

}  // namespace
