/*
 * Checks the terminal key decoder by feeding it bytes with a time in milliseconds and comparing
 * the events it then hands out. The times are plain numbers given to feed and tick, so no test
 * sleeps and a delay can be hit to the millisecond. Most keyboard tests go through decode, which
 * feeds, lets the Esc delay run out and drains; the mouse tests keep one decoder over several
 * reports, because held buttons and the last click carry over. The closing test sends random bytes
 * and checks only what must hold whatever comes in.
 */
#include "tv/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace tv {
namespace {

// A key as the tests compare it. The high byte of a code is the PC scan code and the low byte the
// character: 0x1E61 is scan code 0x1E with 'a' (0x61), while the Alt arrows, such as 0x9800, have
// 0 in the low byte.
struct Key {
  TKeyCode code;
  uint8_t state;
  // Expected where the character's Latin-1 byte could also be a key sent with the high bit set:
  // 0xE9 & 0x7F = 0x69, so é carries 'i'. U+2592 does not fit in one byte and carries 0.
  uint8_t meta = 0;  // the key's 8-bit meta reading
  friend bool operator==(Key, Key) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a mismatch as code/state/meta: a
// plain 'a' reads 1E61/0/00 instead of a byte dump.
std::ostream& operator<<(std::ostream& os, Key k) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04X/%X/%02X", k.code, k.state, k.meta);
  return os << buf;
}

// Feeds the bytes at one instant, lets the Esc delay pass and returns the keys.
std::vector<Key> decode(std::string_view bytes, TKeyDecoder& d) {
  d.feed(bytes, 1000);
  // Without this tick a trailing Esc would stay pending and give no key. It also settles
  // unfinished sequences: "\x1b[" becomes Alt-[, while "\x1b[1;5" gives nothing.
  d.tick(1000 + 1000);
  std::vector<Key> keys;
  TEvent e;
  while (d.next(e)) {
    EXPECT_EQ(e.what, evKeyDown);
    keys.push_back({e.keyDown.keyCode, e.keyDown.controlKeyState, e.keyDown.metaChar});
  }
  // Checked on every call, so a row that expects no keys still proves that nothing is left half
  // read.
  EXPECT_TRUE(d.ground());
  return keys;
}

// A fresh decoder for each call keeps the character mode, added sequences and pending bytes of one
// row out of the next.
std::vector<Key> decode(std::string_view bytes) {
  TKeyDecoder d;
  return decode(bytes, d);
}

// Shorthand for the state column. The modifier parameter of a sequence is 1 plus the bits Shift 1,
// Alt 2, Ctrl 4 and Meta 8: in "\x1b[15;7~" 7 - 1 = 6 is Alt and Ctrl, hence C | A, with the Alt
// code. In "\x1b[1;13P" 13 - 1 = 12 is Ctrl and Meta, and only C remains.
constexpr uint8_t S = kbShift, C = kbCtrlShift, A = kbAltShift;

struct Case {
  // Becomes part of the test's name, so it must be unique in the table and made of letters, digits
  // and underscores.
  const char* name;
  // Filled from C literals, so a NUL byte would end the string early. A hex escape also swallows
  // hex digits that follow it, which is why a row writes "\x1b" and "F" as two literals.
  std::string bytes;
  std::vector<Key> keys;
};

// One sequence per row; every row must give exactly the listed keys.
const Case kCases[] = {
    {"letters", "aZ5 ~", {{0x1E61, 0}, {0x2C5A, 0}, {0x0635, 0}, {kbSpace, 0}, {0x297E, 0}}},
    {"enter_tab_back", "\r\t\x7f\x08", {{kbEnter, 0}, {kbTab, 0}, {kbBack, 0}, {kbBack, 0}}},
    {"ctrl_letters", "\x01\x03\x1a", {{ctrlKey('a'), C}, {ctrlKey('c'), C}, {ctrlKey('z'), C}}},
    {"ctrl_enter", "\n", {{kbCtrlEnter, 0}}},
    {"shift_tab", "\x1b[Z", {{kbShiftTab, S}}},
    {"utf8_to_charset", "\xc3\xa9\xe2\x96\x92", {{0x0082, 0, 'i'}, {0x00B1, 0}}},
    // What xterm sends in 8-bit meta mode for Alt-x, Alt-X, Alt-$, Alt-i,
    // Alt-1 and Alt-Space: one outside the character set can only be the
    // Alt key; one in it is the character with its meta reading.
    {"utf8_meta_forms",
     "\xc3\xb8\xc3\x98\xc2\xa4\xc3\xa9\xc2\xb1\xc2\xa0",
     {{kbAltX, A}, {kbAltX, A | S}, {0x0500, A}, {0x0082, 0, 'i'}, {0x00F1, 0, '1'}, {0x00FF, 0, ' '}}},
    {"utf8_after_esc_is_alt_char", "\x1b\xc3\xa9", {{0x0082, A}}},
    {"utf8_outside_charset_dropped", "\xe2\x82\xacx", {{0x2D78, 0}}},
    {"broken_utf8_dropped", "\xc3x\xff\x80y", {{0x2D78, 0}, {0x1579, 0}}},
    {"alt_letters",
     "\x1bx\x1b"
     "F",
     {{kbAltX, A}, {kbAltF, A | S}}},
    {"alt_digits_space",
     "\x1b"
     "1\x1b"
     "0\x1b \x1b-\x1b=",
     {{kbAlt1, A}, {kbAlt0, A}, {kbAltSpace, A}, {kbAltMinus, A}, {kbAltEqual, A}}},
    {"alt_backspace_enter", "\x1b\x7f\x1b\r", {{0x0E00, A}, {0x1C00, A}}},
    {"ss3_f1_f4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {{kbF1, 0}, {kbF2, 0}, {kbF3, 0}, {kbF4, 0}}},
    {"csi_tilde_f_keys",
     "\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~",
     {{kbF1, 0}, {kbF5, 0}, {kbF6, 0}, {kbF10, 0}, {kbF11, 0}, {kbF12, 0}}},
    {"csi_letter_f_keys", "\x1b[P\x1b[S", {{kbF1, 0}, {kbF4, 0}}},
    {"linux_console_f_keys", "\x1b[[A\x1b[[E", {{kbF1, 0}, {kbF5, 0}}},
    {"shift_f", "\x1b[1;2P\x1b[13;2~\x1b[24;2~", {{kbShiftF1, S}, {kbShiftF3, S}, {kbShiftF12, S}}},
    {"ctrl_f", "\x1b[1;5R\x1b[13;5~\x1b[21;5~", {{kbCtrlF3, C}, {kbCtrlF3, C}, {kbCtrlF10, C}}},
    {"alt_f", "\x1b[18;3~\x1b[1;3P\x1b[20;3~", {{kbAltF7, A}, {kbAltF1, A}, {kbAltF9, A}}},
    {"ss3_modified_f", "\x1bO5R\x1bO1;3S", {{kbCtrlF3, C}, {kbAltF4, A}}},
    {"alt_wins_over_ctrl", "\x1b[15;7~", {{kbAltF5, C | A}}},
    {"meta_bit_ignored", "\x1b[1;13P", {{kbCtrlF1, C}}},
    {"esc_prefixed_f", "\x1b\x1b[18~", {{kbAltF7, A}}},
    {"arrows_csi_ss3", "\x1b[A\x1b[B\x1bOC\x1bOD", {{kbUp, 0}, {kbDown, 0}, {kbRight, 0}, {kbLeft, 0}}},
    {"home_end_forms",
     "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
     {{kbHome, 0}, {kbEnd, 0}, {kbHome, 0}, {kbEnd, 0}, {kbHome, 0}, {kbEnd, 0}, {kbHome, 0}, {kbEnd, 0}}},
    {"ins_del_pages", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {{kbIns, 0}, {kbDel, 0}, {kbPgUp, 0}, {kbPgDn, 0}}},
    {"ctrl_cursor_keys",
     "\x1b[1;5D\x1b[1;5C\x1b[1;5A\x1b[1;5B\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
     {{kbCtrlLeft, C},
      {kbCtrlRight, C},
      {kbCtrlUp, C},
      {kbCtrlDown, C},
      {kbCtrlHome, C},
      {kbCtrlEnd, C},
      {kbCtrlPgUp, C},
      {kbCtrlPgDn, C}}},
    {"ctrl_ins_del", "\x1b[2;5~\x1b[3;5~", {{kbCtrlIns, C}, {kbCtrlDel, C}}},
    {"shift_ins_del", "\x1b[2;2~\x1b[3;2~", {{kbShiftIns, S}, {kbShiftDel, S}}},
    {"shift_arrow_keeps_code", "\x1b[1;2A", {{kbUp, S}}},
    {"alt_arrows", "\x1b[1;3A\x1b\x1b[D", {{0x9800, A}, {0x9B00, A}}},
    {"vt220_shifted_f", "\x1b[25~\x1b[34~\x1b[28;5~", {{kbShiftF3, S}, {kbShiftF10, S}, {kbCtrlF5, C | S}}},
    {"rxvt_modified", "\x1b[2$\x1b[3^\x1b[5@", {{kbShiftIns, S}, {kbCtrlDel, C}, {kbCtrlPgUp, C | S}}},
    {"keypad_application", "\x1bOM\x1bOq\x1bOk", {{kbEnter, 0}, {0x0231, 0}, {0x0D2B, 0}}},
    {"modify_other_keys", "\x1b[27;5;9~\x1b[27;3;120~\x1b[120;5u", {{0x9400, C}, {kbAltX, A}, {ctrlKey('x'), C}}},
    {"unknown_swallowed",
     "\x1b[99~a\x1b[?1;2cb\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19zc\x1bO~d",
     {{0x1E61, 0}, {0x3062, 0}, {0x2E63, 0}, {0x2064, 0}}},
    {"too_many_parameters", "\x1b[1;1;1;1;5P\x1b[1;2;3;4;5~x", {{0x2D78, 0}}},
    {"control_byte_breaks_sequence", "\x1b[1;\x01", {{ctrlKey('a'), C}}},
    {"esc_restarts_sequence", "\x1b[1\x1b[A", {{kbUp, 0}}},
    {"lone_esc", "\x1b", {{kbEsc, 0}}},
    {"double_esc", "\x1b\x1b", {{kbEsc, 0}, {kbEsc, 0}}},
    {"esc_bracket_by_hand", "\x1b[", {{0x1A00, A}}},
    {"esc_O_by_hand", "\x1bO", {{altKey('o'), A | S}}},
    {"incomplete_dropped", "\x1b[1;5", {}},
};

class KeyTable : public testing::TestWithParam<Case> {};

TEST_P(KeyTable, DecodesSequence) { EXPECT_EQ(decode(GetParam().bytes), GetParam().keys); }

// Each row is a test of its own, such as Keys/KeyTable.DecodesSequence/lone_esc, and can be run
// alone with a filter.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTable, testing::ValuesIn(kCases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(KeyDecoder, LoneEscWaitsForTheDelay) {
  TKeyDecoder d(25);
  TEvent e;
  d.feed(0x1B, 100);
  EXPECT_EQ(d.msUntilTimeout(100), 25);
  // The deadline is 100 + 25 = 125 and counts as reached at 125 itself: at 124 one millisecond is
  // left and no key may come out yet.
  d.tick(124);
  EXPECT_FALSE(d.next(e));
  EXPECT_EQ(d.msUntilTimeout(124), 1);
  d.tick(125);
  ASSERT_TRUE(d.next(e));
  EXPECT_EQ(e.keyDown.keyCode, kbEsc);
  // -1 means that nothing is waiting for time to pass.
  EXPECT_EQ(d.msUntilTimeout(125), -1);
}

TEST(KeyDecoder, LetterWithinDelayIsAltLetterAfterItIsEscThenLetter) {
  TKeyDecoder d(25);
  TEvent e;
  d.feed(0x1B, 100);
  // 20 ms after the Esc, inside the delay of 25, so the two bytes make one key.
  d.feed('x', 120);
  ASSERT_TRUE(d.next(e));
  EXPECT_EQ(e.keyDown.keyCode, kbAltX);

  d.feed(0x1B, 200);
  // 30 ms after the Esc: it is settled as a key of its own before the letter arrives, and 'x' then
  // comes without Alt.
  d.tick(230);
  d.feed('x', 231);
  ASSERT_TRUE(d.next(e));
  EXPECT_EQ(e.keyDown.keyCode, kbEsc);
  ASSERT_TRUE(d.next(e));
  EXPECT_EQ(e.keyDown.keyCode, 0x2D78);
}

// A value counts only when the whole text is a number in range. "0" is a valid delay, while
// trailing text as in "10ms", a minus sign or a number as large as 99999 falls back to 25.
TEST(KeyDecoder, EscDelayFromEnvironment) {
  struct {
    const char* value;
    int delay;
  } cases[] = {{"100", 100}, {"0", 0}, {"", 25}, {"abc", 25}, {"-5", 25}, {"99999", 25}, {"10ms", 25}};
  for (const auto& c : cases) {
    setenv("KORVAN_ESC_DELAY", c.value, 1);
    EXPECT_EQ(TKeyDecoder::escDelayFromEnvironment(), c.delay) << c.value;
  }
  // Shows the default for a missing variable, and keeps the last value from staying in the
  // environment for later tests in this process.
  unsetenv("KORVAN_ESC_DELAY");
  EXPECT_EQ(TKeyDecoder::escDelayFromEnvironment(), 25);
}

TEST(KeyDecoder, SequenceSplitAcrossReadsStillDecodes) {
  TKeyDecoder d(25);
  TEvent e;
  d.feed("\x1b[1", 0);
  d.feed(";5", 10);
  d.feed("P", 20);  // each piece within the delay of the previous one
  // The P at 20 completed the sequence, so a tick long after the delay must add no second key.
  d.tick(100);
  ASSERT_TRUE(d.next(e));
  EXPECT_EQ(e.keyDown.keyCode, kbCtrlF1);
  EXPECT_FALSE(d.next(e));
}

TEST(KeyDecoder, TerminfoSequencesAddToTheBuiltInOnes) {
  TKeyDecoder d;
  d.addSequence("\x1b[11~", kbF5);  // the built-in meaning stays
  d.addSequence("\x1b[57~", kbShiftF3, kbShift);
  d.addSequence("\x1b[2$x", kbF9);  // grammar would stop earlier
  d.addSequence("\x1b[[Z", kbF8);  // not reachable: never mind
  // F1 rather than F5 shows that the built-in meaning wins, and the second key that an added
  // sequence brings its own state. The two other additions are never sent here; they must only
  // leave these undisturbed.
  EXPECT_EQ(decode("\x1b[11~\x1b[57~", d), (std::vector<Key>{{kbF1, 0}, {kbShiftF3, S}}));
}

TEST(KeyDecoder, PastedTextLosesNothing) {
  std::string text;
  // decode feeds the whole text before it takes the first event, so the decoder has to hold all
  // 256 keys at once.
  for (int i = 0; i < 256; ++i) text += char('a' + i % 26);
  EXPECT_EQ(decode(text).size(), 256u);
}

TEST(KeyDecoder, Latin1WhenNotUtf8) {
  TKeyDecoder d;
  // Each byte is now a character by itself: 0xE9 is é, 0x85 is a control code and gives no key,
  // and 0xF8 is outside the character set, so 0xF8 & 0x7F = 0x78, 'x', makes it Alt-X.
  d.setUtf8(false);
  // Latin-1 bytes are the same characters, with the same meta readings.
  EXPECT_EQ(decode("\xe9\x85\xf8", d), (std::vector<Key>{{0x0082, 0, 'i'}, {kbAltX, A}}));
}

// Mouse reports.
struct MouseFixture : testing::Test {
  // Lives for one test, so buttons and clicks from one feed are still known in the next, but not
  // in another test.
  TKeyDecoder d;
  // Needs no tick, unlike decode: a complete mouse report gives its event at once.
  std::vector<TEvent> feed(std::string_view bytes, uint64_t now) {
    d.feed(bytes, now);
    std::vector<TEvent> out;
    TEvent e;
    while (d.next(e)) out.push_back(e);
    return out;
  }
};

TEST_F(MouseFixture, SgrPressDragRelease) {
  // SGR reports count cells from 1 and events from 0, so 11;6 is (10, 5). A final M is a press and
  // a final m a release.
  auto ev = feed("\x1b[<0;11;6M", 0);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].what, evMouseDown);
  EXPECT_EQ(ev[0].mouse.where, (TPoint{10, 5}));
  EXPECT_EQ(ev[0].mouse.buttons, mbLeftButton);

  // 32 marks motion, and the 0 left over is the left button.
  ev = feed("\x1b[<32;12;6M", 10);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].what, evMouseMove);
  EXPECT_EQ(ev[0].mouse.where, (TPoint{11, 5}));
  EXPECT_EQ(ev[0].mouse.buttons, mbLeftButton);

  // The second press reports both held buttons, not just the new one.
  ev = feed("\x1b[<2;12;6M\x1b[<0;12;6m", 20);
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].what, evMouseDown);
  EXPECT_EQ(ev[0].mouse.buttons, mbLeftButton | mbRightButton);
  EXPECT_EQ(ev[1].what, evMouseUp);
  EXPECT_EQ(ev[1].mouse.buttons, mbRightButton);  // the one still held
  EXPECT_EQ(d.buttons(), mbRightButton);
}

TEST_F(MouseFixture, WheelModifiersAndStrayRelease) {
  // 64 is the wheel upwards, -1. 81 is 64 + 16 + 1: the wheel with Ctrl, downwards, +1. The
  // sideways wheel (66) and a release without a press give no event, which leaves two out of four.
  auto ev = feed("\x1b[<64;1;1M\x1b[<81;3;4M\x1b[<66;1;1M\x1b[<0;5;5m", 0);
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].what, evMouseWheel);
  EXPECT_EQ(ev[0].mouse.wheel, -1);
  EXPECT_EQ(ev[1].mouse.wheel, 1);
  EXPECT_EQ(ev[1].mouse.controlKeyState, kbCtrlShift);
  EXPECT_EQ(ev[1].mouse.where, (TPoint{2, 3}));
}

// The press, ev[0], carries the flag. The third click comes only 100 ms after the second, so its 0
// is due to starting over; the click at 2000 is 1600 ms late; the one at 2100 is in time again and
// differs only in its cell.
TEST_F(MouseFixture, DoubleClickOnlyOnSameCellInTime) {
  feed("\x1b[<0;3;3M\x1b[<0;3;3m", 0);
  auto ev = feed("\x1b[<0;3;3M\x1b[<0;3;3m", 300);
  EXPECT_EQ(ev[0].mouse.eventFlags, meDoubleClick);
  ev = feed("\x1b[<0;3;3M\x1b[<0;3;3m", 400);  // third click starts over
  EXPECT_EQ(ev[0].mouse.eventFlags, 0);
  ev = feed("\x1b[<0;3;3M\x1b[<0;3;3m", 2000);  // too late
  EXPECT_EQ(ev[0].mouse.eventFlags, 0);
  ev = feed("\x1b[<0;4;3M\x1b[<0;4;3m", 2100);  // another cell
  EXPECT_EQ(ev[0].mouse.eventFlags, 0);
}

TEST_F(MouseFixture, AHeldButtonGivesNoAutoRepeatOfItsOwn) {
  // The program repeats a held button for every input source; a second
  // repeat from here would double the rate.
  feed("\x1b[<0;7;8M", 0);
  // A held button must not ask to be woken up either, or the caller would wake for nothing.
  EXPECT_EQ(d.msUntilTimeout(0), -1);
  d.tick(1000);
  EXPECT_FALSE(d.hasEvent());
  auto ev = feed("\x1b[<32;9;8M", 1100);  // dragged
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].what, evMouseMove);
  EXPECT_EQ(ev[0].mouse.buttons, mbLeftButton);
  d.tick(3000);
  EXPECT_FALSE(d.hasEvent());
  ev = feed("\x1b[<0;9;8m", 3100);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].what, evMouseUp);
}

// Focus reports: gaining the focus is nothing; losing it with a button held
// releases the button nowhere (its own release will not come), and losing it
// with none held is nothing either.
TEST_F(MouseFixture, LosingTheFocusReleasesAHeldButtonNowhere) {
  EXPECT_TRUE(feed("\x1b[I\x1b[O", 0).empty());
  feed("\x1b[<0;30;10M", 10);
  auto ev = feed("\x1b[O", 20);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].what, evMouseUp);
  EXPECT_EQ(ev[0].mouse.buttons, 0);
  EXPECT_EQ(ev[0].mouse.where, kNowhere);
  EXPECT_EQ(d.buttons(), 0);
  EXPECT_TRUE(d.ground());
  EXPECT_TRUE(feed("\x1b[I\x1b[<0;30;10m", 30).empty());  // the late release: a stray one
}

// In the older report each value is one byte with 32 added: 32 + 11 = 43 is column 11, or 10
// counted from 0. Button 3 is a release that does not say which button, so none is held
// afterwards.
TEST_F(MouseFixture, LegacyReport) {
  const std::string down = std::string("\x1b[M") + char(32 + 0) + char(32 + 11) + char(32 + 6);
  const std::string up = std::string("\x1b[M") + char(32 + 3) + char(32 + 11) + char(32 + 6);
  auto ev = feed(down + up, 0);
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].what, evMouseDown);
  EXPECT_EQ(ev[0].mouse.where, (TPoint{10, 5}));
  EXPECT_EQ(ev[1].what, evMouseUp);
  EXPECT_EQ(ev[1].mouse.buttons, 0);
}

// Random bytes never crash the decoder, never give an event with a
// meaningless code, and the decoder always comes back to its ground state.
TEST(KeyDecoder, FuzzedInputReturnsToGround) {
  // A fixed seed makes a failing round come back in the next run. Changing the alphabet or the
  // order of the rng calls changes all the input that follows.
  std::mt19937 rng(20051);
  // Bytes weighted towards the ones sequences are made of.
  const std::string alphabet = "\x1b\x1b\x1b[[[OO<;;;0123456789~~MmPZAHu$^@\x7f\x03\r\xc3\xe2\x80\xa9\xff";
  // The two options overlap in every 15th round, so Latin-1 input also meets an added sequence.
  for (int round = 0; round < 3000; ++round) {
    TKeyDecoder d(25);
    if (round % 3 == 0) d.setUtf8(false);
    if (round % 5 == 0) d.addSequence("\x1b[2$x", kbF9);
    uint64_t now = 0;
    const int len = int(rng() % 64);
    for (int i = 0; i < len; ++i) {
      // Three bytes in four come from the alphabet, where repeated characters are more likely; the
      // rest can have any value.
      const uint8_t b = (rng() % 4 == 0) ? uint8_t(rng()) : uint8_t(alphabet[rng() % alphabet.size()]);
      // Steps of 0 to 29 ms fall on both sides of the 25 ms delay, so feed also meets pending
      // input that is overdue.
      now += rng() % 30;
      d.feed(b, now);
      if (rng() % 8 == 0) d.tick(now);
      TEvent e;
      while (d.next(e)) {
        ASSERT_TRUE(e.what == evKeyDown || (e.what & evMouse)) << e.what;
        if (e.what == evKeyDown) {
          // Input that means nothing must give no event at all, not one with an empty code.
          ASSERT_NE(e.keyDown.keyCode, kbNoKey);
        } else {
          ASSERT_TRUE(e.mouse.where.x >= 0 && e.mouse.where.y >= 0);
        }
      }
    }
    // Far beyond the delay, so whatever the last bytes left open must be settled by this single
    // tick.
    now += 10000;
    d.tick(now);
    ASSERT_TRUE(d.ground()) << "round " << round;
    ASSERT_EQ(d.msUntilTimeout(now), -1);
  }
}

}  // namespace
}  // namespace tv
