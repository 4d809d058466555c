// Input line: editing keys, insert and overwrite, selection, scrolling of
// long text, the data record, and a derived line that filters keys.
#include <gtest/gtest.h>

#include <cstring>

#include "test_app.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"

namespace tv::test {
namespace {

// Only hexadecimal digits and editing keys reach the line, judged by the
// character code, or by the scan code for keys without one.
class THexLine : public TInputLine {
 public:
  using TInputLine::TInputLine;
  // Clears a rejected key so that neither the line nor its dialog acts on it; other events pass
  // unchanged. A key with a character is judged by that alone, so "g" is dropped whatever its scan
  // code, while Alt+F has no character and is dropped because its scan code is not listed. Enter
  // must stay among the accepted keys, since edit() ends the dialog with it.
  void handleEvent(TEvent& event) override {
    if (event.what == evKeyDown) {
      // Unsigned, because isxdigit is undefined for negative values other than EOF.
      const uint8_t c = event.keyDown.charCode();
      const uint8_t s = event.keyDown.scanCode();
      const bool ok = c != 0
                          ? (isxdigit(c) || c == 8 || c == 9 || c == 13 || c == 27)
                          : (s == 0x47 || s == 0x4B || s == 0x4D || s == 0x4F || s == 0x52 || s == 0x53 || s == 0x0F);
      if (!ok) {
        clearEvent(event);
        return;
      }
    }
    TInputLine::handleEvent(event);
  }
};

// Runs an input line inside a real dialog. The text comes back through the data record, while the
// look of the line is captured by a hook during the run, because the line no longer exists once
// the dialog has closed.
class InputLineTest : public ::testing::Test {
 protected:
  TMemoryScreen screen{80, 25};
  TManualClock clock;
  TTestApp app{screen, clock};

  // Runs a dialog holding one line (bounds 9, 2, 9 + width, 3) with the
  // start text and the keys; answers the text after OK.
  template <class Line = TInputLine>
  std::string edit(int maxLen, const std::string& start, std::vector<TKeyDownEvent> keys, int width = 20,
                   bool finish = true) {
    auto* d = new TDialog(TRect(0, 0, 60, 8), "Edit");
    line = new Line(TRect(9, 2, 9 + width, 3), maxLen);
    d->insert(line);
    d->insert(new TButton(TRect(40, 4, 50, 6), "O~K~", cmOK, bfDefault));
    line->select();
    // The dialog opens with the start text selected, so a first typed character replaces it,
    // unless a key such as Home or End has dropped the selection.
    for (const TKeyDownEvent& k : keys) screen.pushKey(k.keyCode, k.controlKeyState);
    // Without this Enter the input runs out with the dialog still open, which is what triggers the
    // snapshot below. Tests that pass false look at the snapshot and ignore the returned text.
    if (finish) screen.pushKey(kbEnter);
    std::vector<char> rec(size_t(maxLen), 0);
    // Copies at most maxLen - 1 characters into the zeroed record, so a terminator always remains.
    // maxLen must be at least 1, or the subtraction wraps around.
    std::memcpy(rec.data(), start.data(), std::min(start.size(), rec.size() - 1));
    app.onStarved = [&] {
      shown = screen.shown();
      firstPos = line->firstPos;
      overwrite = line->overwrite();
      cursor = screen.cursorShape;
    };
    app.executeDialog(d, rec.data());
    // The length is bounded by the record, so a missing terminator could not lead the read past
    // its end.
    return std::string(rec.data(), strnlen(rec.data(), rec.size()));
  }
  static std::vector<TKeyDownEvent> text(const std::string& s) {
    std::vector<TKeyDownEvent> out;
    for (char c : s) out.push_back({TKeyCode((letterScan(c) << 8) | uint8_t(c)), 0});
    return out;
  }
  static TKeyDownEvent key(TKeyCode k, uint8_t state = 0) { return {k, state}; }

  TInputLine* line = nullptr;  // valid only while the dialog runs
  TScreenBuffer shown;  // these three as the input ran out
  int firstPos = -1;
  bool overwrite = false;
  TCursorShape cursor = TCursorShape::hidden;
};

// One row of the key table. maxLen is the size of the record including its terminator, so the line
// itself takes one character less.
struct EditCase {
  const char* name;
  int maxLen;
  const char* start;
  std::vector<TKeyDownEvent> keys;
  const char* result;
};

// Lets the table join named keys and typed text. A bare braced list cannot be an operand, hence
// the std::vector around the K() keys there.
std::vector<TKeyDownEvent> operator+(std::vector<TKeyDownEvent> a, const std::vector<TKeyDownEvent>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
TKeyDownEvent K(TKeyCode k, uint8_t s = 0) { return {k, s}; }
// Fills both halves of the key code, scan code above and character below, because THexLine looks
// at both.
std::vector<TKeyDownEvent> T(const char* s) {
  std::vector<TKeyDownEvent> out;
  for (const char* p = s; *p; ++p) out.push_back({TKeyCode((letterScan(*p) << 8) | uint8_t(*p)), 0});
  return out;
}

class InputLineEdits : public InputLineTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(InputLineEdits, GiveTheText) {
  const EditCase& c = GetParam();
  EXPECT_EQ(edit(c.maxLen, c.start, c.keys), c.result);
  // Zero means that the final Enter closed the dialog, so the text was really accepted and not
  // left over from a run that had to be ended.
  EXPECT_EQ(app.starved, 0);
}

// In ShiftHomeSelectsAllBefore, End and Left put the cursor at 3 in "abcd", Shift+Home selects
// "abc" and Backspace removes it, leaving "d". In InsTogglesOverwrite, Home drops the selection
// first; otherwise X would replace all of "abc".
INSTANTIATE_TEST_SUITE_P(
    Keys, InputLineEdits,
    ::testing::Values(
        EditCase{"TypingReplacesTheSelectedStartText", 10, "old", T("new"), "new"},
        EditCase{"EndThenTypeAppends", 10, "ab", std::vector{K(kbEnd)} + T("c"), "abc"},
        EditCase{"HomeThenTypeInserts", 10, "bc", std::vector{K(kbHome)} + T("a"), "abc"},
        EditCase{"LeftRightMove", 10, "ac",
                 std::vector{K(kbEnd), K(kbLeft)} + T("b") + std::vector{K(kbRight)} + T("d"), "abcd"},
        EditCase{"MaximumLengthIsOneLessThanRecord", 5, "", T("123456"), "1234"},
        EditCase{"BackspaceDeletesBefore", 10, "abc", {K(kbEnd), K(kbBack)}, "ab"},
        EditCase{"BackspaceAtStartDoesNothing", 10, "abc", {K(kbHome), K(kbBack)}, "abc"},
        EditCase{"DelDeletesUnder", 10, "abc", {K(kbHome), K(kbDel)}, "bc"},
        EditCase{"DelDeletesSelection", 10, "abc", {K(kbDel)}, ""},
        EditCase{"InsTogglesOverwrite", 10, "abc", std::vector{K(kbHome), K(kbIns)} + T("XY"), "XYc"},
        EditCase{"OverwriteAtEndAppends", 10, "ab", std::vector{K(kbEnd), K(kbIns)} + T("c"), "abc"},
        EditCase{"ShiftLeftSelectsThenTypeReplaces", 10, "abcd",
                 std::vector{K(kbEnd), K(kbLeft, kbShift), K(kbLeft, kbShift)} + T("X"), "abX"},
        EditCase{"ShiftHomeSelectsAllBefore", 10, "abcd", {K(kbEnd), K(kbLeft), K(kbHome, kbShift), K(kbBack)}, "d"},
        EditCase{"CtrlYClears", 10, "abcd", {K(kbEnd), K(ctrlKey('y'))}, ""},
        EditCase{"ArrowsUpDownAndFKeysIgnored", 10, "ab", std::vector{K(kbEnd), K(kbUp), K(kbF5)} + T("c"), "abc"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(InputLineTest, LongTextScrollsWithArrows) {
  // 8 wide: 6 characters shown between the arrow columns.
  edit(20, "", T("0123456789"), 8, false);
  // Ten characters with six visible: 10 - 6 = 4 are hidden, so columns 10 to 15 show "4" to "9".
  // The dialog's row 2 appears on screen row 3.
  EXPECT_EQ(firstPos, 4);
  EXPECT_EQ(shown.at(9, 3).ch, 0x11) << "left arrow: text hidden on the left";
  EXPECT_EQ(shown.at(10, 3).ch, '4');
  EXPECT_EQ(shown.at(15, 3).ch, '9');
  EXPECT_EQ(shown.at(9, 3).attr, 0x1A) << "arrows colour";
}

TEST_F(InputLineTest, HomeScrollsBackAndShowsRightArrow) {
  edit(20, "", T("0123456789") + std::vector{K(kbHome)}, 8, false);
  EXPECT_EQ(firstPos, 0);
  EXPECT_EQ(shown.at(10, 3).ch, '0');
  // The line covers columns 9 to 16, so its last column holds the right arrow.
  EXPECT_EQ(shown.at(16, 3).ch, 0x10) << "right arrow: more text to the right";
}

TEST_F(InputLineTest, FocusedLineColoursAndSelection) {
  // No keys are sent, so the start text is still selected. It fills columns 10 to 12, which makes
  // 13 the first column past it.
  edit(10, "abc", {}, 20, false);
  EXPECT_EQ(shown.at(9, 3).attr, 0x1F) << "active line";
  EXPECT_EQ(shown.at(10, 3).attr, 0x2F) << "selected text";
  EXPECT_EQ(shown.at(13, 3).attr, 0x1F) << "past the text";
  EXPECT_EQ(cursor, TCursorShape::underline);
}

TEST_F(InputLineTest, OverwriteShowsBlockCursor) {
  edit(10, "abc", {K(kbIns)}, 20, false);
  EXPECT_TRUE(overwrite);
  EXPECT_EQ(cursor, TCursorShape::block);
}

TEST_F(InputLineTest, DerivedLineFiltersByCharAndScanCode) {
  EXPECT_EQ(edit<THexLine>(5, "", T("1g2xA")), "12A");
  // Backspace passes the filter and leaves "1", Alt+F is dropped by the scan code branch, and "f"
  // passes as a hexadecimal digit.
  EXPECT_EQ(edit<THexLine>(5, "12", std::vector{K(kbEnd), K(kbBack), K(kbAltF)} + T("f")), "1f");
}

TEST(InputLineData, RecordIsZeroTerminatedAndCut) {
  TInputLine l(TRect(0, 0, 10, 1), 5);
  EXPECT_EQ(l.dataSize(), 5u);
  const char in[5] = {'A', 'B', 'C', 'D', 'E'};  // no terminator: only 4 are taken
  l.setData(in);
  EXPECT_EQ(l.text(), "ABCD");
  char out[5];
  // The filler makes a missing terminator visible: out[4] would stay "x" and the comparison would
  // fail.
  std::memset(out, 'x', sizeof out);
  l.getData(out);
  EXPECT_STREQ(out, "ABCD");
}

TEST(InputLineData, StreamRoundTripAndDamage) {
  TInputLine l(TRect(0, 0, 10, 1), 9);
  l.setText("1234");
  TMemoryOutStream out;
  l.write(out);
  TInputLine back(streamableInit);
  TMemoryInStream in(out.data());
  back.read(in);
  EXPECT_EQ(back.text(), "1234");
  // The constructor got 9, the record size, and the line keeps one less as its maximum.
  EXPECT_EQ(back.maxLen, 8);
  // Reads each proper prefix of the stream, the empty one included. A cut stream may lose the
  // text, but it must not leave a text longer than the maximum.
  for (size_t cut = 0; cut < out.data().size(); ++cut) {
    TInputLine part(streamableInit);
    TMemoryInStream pin(out.data().substr(0, cut));
    part.read(pin);
    EXPECT_LE(int(part.text().size()), part.maxLen);
  }
}

}  // namespace
}  // namespace tv::test
