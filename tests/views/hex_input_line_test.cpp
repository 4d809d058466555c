// THexInputLine: which keys reach the line, and reading a typed value back.
#include <gtest/gtest.h>

#include <string>

#include "tv/application.h"
#include "tv/dialog.h"
#include "tv/memory_screen.h"
#include "views/hex_input_line.h"

namespace {

using namespace tv;

// A focused line in a dialog on the in-memory screen; keys are handed to
// the dialog as the event loop would.
class HexLine : public ::testing::Test {
 protected:
  TMemoryScreen screen{80, 25};
  TManualClock clock;
  TApplication app{TPlatform{screen, screen, clock}};
  TDialog* dialog = new TDialog(TRect(0, 0, 40, 6), "t");
  THexInputLine* line = new THexInputLine(TRect(2, 2, 12, 3), 5);

  void SetUp() override {
    dialog->insert(line);
    TProgram::deskTop->insert(dialog);
    line->setText("");
  }

  // Whether the key got through to the line (it changed or moved), and
  // what was left of the event.
  uint16_t press(TKeyCode key) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = key;
    line->handleEvent(e);
    return e.what;
  }
};

TEST_F(HexLine, KeyTablesHoldExactlyTheEditingKeysAndDigits) {
  std::string chars;
  for (int c = 0; c < 256; ++c)
    if (line->charAccepted[c]) chars += char(c);
  EXPECT_EQ(chars, std::string("\x08\x09\x0D\x1B") + "0123456789ABCDEFabcdef");
  std::vector<int> scans;
  for (int s = 0; s < 256; ++s)
    if (line->scanAccepted[s]) scans.push_back(s);
  EXPECT_EQ(scans, (std::vector<int>{1, 14, 15, 28, 71, 75, 77, 79, 82, 83}));
}

TEST_F(HexLine, TypesOnlyHexadecimalDigits) {
  for (TKeyCode k : std::initializer_list<TKeyCode>{
           TKeyCode(0x0231), TKeyCode(0x2267), TKeyCode(0x1E61), TKeyCode(0x2D78), TKeyCode(0x2146), TKeyCode(0x00FF),
           TKeyCode(0xFF00), kbUp, kbDown, kbPgUp, kbPgDn, kbF1, kbF9, kbAltX, ctrlKey('y')})
    press(k);
  EXPECT_EQ(line->text(), "1aF");  // '1', 'a', 'F'; 'g', 'x', 0xFF, Up ... Ctrl-Y swallowed
}

TEST_F(HexLine, SwallowedKeysAreClearedAndEditingKeysWork) {
  EXPECT_EQ(press(kbUp), evNothing);
  EXPECT_EQ(press(kbF7), evNothing);
  EXPECT_EQ(press(TKeyCode(0x2267)), evNothing);  // 'g'
  for (char c : std::string("12ab")) press(TKeyCode(c));
  press(kbHome);
  press(kbDel);
  press(kbEnd);
  press(kbLeft);
  press(kbBack);
  EXPECT_EQ(line->text(), "2b");
  press(kbIns);
  EXPECT_TRUE(line->overwrite());
  // Enter, Esc and Tab pass the filter and are left for the dialog.
  EXPECT_EQ(press(kbEnter), evKeyDown);
  EXPECT_EQ(press(kbEsc), evKeyDown);
  EXPECT_EQ(press(kbTab), evKeyDown);
}

TEST_F(HexLine, HoldsOneCharacterFewerThanItsMaximumLength) {
  for (char c : std::string("123456")) press(TKeyCode(c));
  EXPECT_EQ(line->text(), "1234");
}

TEST(ScanHexField, ReadsUpToTheGivenDigits) {
  struct Case {
    const char* text;
    int digits;
    bool read;
    uint32_t value;
  };
  const Case cases[] = {
      {"1a2", 4, true, 0x01A2},   {"FFFF", 4, true, 0xFFFF},
      {"12345", 4, true, 0x1234}, {"", 4, false, 0x7777},
      {"  3", 4, true, 3},        {"g1", 4, false, 0x7777},
      {"0a0Bz", 4, true, 0x0A0B}, {"deadBEEF", 8, true, 0xDEADBEEF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    uint32_t v = 0x7777;
    EXPECT_EQ(scan_hex_field(c.text, c.digits, v), c.read);
    EXPECT_EQ(v, c.value);
  }
}

}  // namespace
