// The code view: following the program counter, the highlighted row, the
// breakpoint marks and the navigation keys.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/views/views_fixture.h"
#include "views/code_box.h"

namespace views_test {
namespace {

class CodeBoxTest : public ViewsTest {
 protected:
  CodeBoxTest() {
    window = open(140);
    box = boxOf<TCodeBox>(window);
  }
  void code(uint16_t at, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) chip.code.data[at++] = b;
  }
  // Any event that reaches the box (here a broadcast nobody takes).
  void touch() { message(box, evBroadcast, 9999, nullptr); }
  std::string first() { return boxRow(box, 0).substr(0, 5); }
  bool highlighted(int r) { return boxAttr(box, 0, r) == box->highlightAttr(); }

  TWindow* window = nullptr;
  TCodeBox* box = nullptr;
};

TEST_F(CodeBoxTest, FollowsThePcFreeAfterAKeyFollowsAgainWhenThePcIsOnTheFirstRow) {
  code(0, {0x75, 0x81, 0x50, 0x7F, 0x00, 0x00, 0x00, 0x80, 0xFE});  // MOV SP,#50h; MOV R7,#0; NOP; NOP; SJMP $
  // Made free, it follows from the first event it receives (opening the
  // window sends some).
  EXPECT_EQ(TCodeBox(TRect(0, 0, 10, 5), nullptr, nullptr, context).followPc, 0x00);
  EXPECT_EQ(box->followPc, 0xFF);
  EXPECT_EQ(box->limit, (TPoint{80, 4096}));
  box->followPc = 0x00;
  show();
  EXPECT_EQ(boxRow(box, 0), " 0000   758150     mov   SP,#50");
  EXPECT_EQ(boxRow(box, 1), " 0003   7F00       mov   R7,#00");
  EXPECT_EQ(boxRow(box, 2), " 0005   00         nop");
  EXPECT_TRUE(highlighted(0));
  EXPECT_FALSE(highlighted(1));

  touch();  // the first event finds the pc on the first row
  EXPECT_EQ(box->followPc, 0xFF);
  chip.step();
  show();
  EXPECT_EQ(first(), " 0003");
  EXPECT_TRUE(highlighted(0));

  // Down makes it free; a step does not move the listing...
  key(box, kbDown);
  EXPECT_EQ(box->followPc, 0x00);
  show();
  EXPECT_EQ(first(), " 0005");
  EXPECT_FALSE(highlighted(0));
  chip.step();  // pc 0005: on the first row now
  show();
  EXPECT_EQ(first(), " 0005");
  EXPECT_TRUE(highlighted(0));
  // ...until an event finds the pc on the first row.
  touch();
  EXPECT_EQ(box->followPc, 0xFF);
  chip.step();
  show();
  EXPECT_EQ(first(), " 0006");

  // A breakpoint on the pc row: highlighted and marked. A record not in use
  // marks nothing.
  chip.breakpoints.set(3, 0x0006);
  chip.breakpoints.set(4, 0x0007);
  chip.breakpoints.clear(4);
  show();
  EXPECT_EQ(boxRow(box, 0), "*0006   00         nop");
  EXPECT_TRUE(highlighted(0));
  EXPECT_EQ(boxRow(box, 1), " 0007   80FE       sjmp  0007");

  // Alt+G returns to the pc from anywhere and follows.
  key(box, kbCtrlEnd);
  EXPECT_EQ(box->followPc, 0x00);
  key(box, kbAltG);
  EXPECT_EQ(box->followPc, 0xFF);
  EXPECT_EQ(box->topAddress, 0x0006);
}

struct KeyCase {
  const char* name;
  uint16_t top;
  TKeyCode key;
  uint16_t expected;
};

// On a listing of 1-, 2- and 3-byte instructions repeated (NOP; MOV A,#0;
// LJMP 0) the PgDn of a 9-row view passes 9 instructions.
TEST_F(CodeBoxTest, NavigationKeysMoveTheTopAddress) {
  for (int a = 0; a < 0x10000; a += 6) {
    chip.code.data[a] = 0x00;
    if (a + 2 < 0x10000) chip.code.data[a + 1] = 0x74, chip.code.data[a + 2] = 0x00;
    if (a + 5 < 0x10000) chip.code.data[a + 3] = 0x02, chip.code.data[a + 4] = 0, chip.code.data[a + 5] = 0;
  }
  chip.pc = 0x4000;
  window->locate(TRect(7, 5, 52, 16));
  ASSERT_EQ(box->size.y, 9);
  const KeyCase cases[] = {
      {"Up moves back one byte", 0x0100, kbUp, 0x00FF},
      {"Up at the low end stays", 0x0000, kbUp, 0x0000},
      {"Down passes one instruction", 0x0001, kbDown, 0x0003},
      {"PgUp moves back by the height in bytes", 0x0100, kbPgUp, 0x00F7},
      {"PgUp near the start stops at 0000", 0x0005, kbPgUp, 0x0000},
      {"PgDn passes the height in instructions", 0x0000, kbPgDn, 0x0012},
      {"Ctrl+Home goes to the low end", 0x1234, kbCtrlHome, 0x0000},
      {"Ctrl+End goes to the high end", 0x1234, kbCtrlEnd, 0xFFFF},
      {"Down refused when it would reach the high end", 0xFFFD, kbDown, 0xFFFD},
      {"PgDn refused past the high end", 0xFFF0, kbPgDn, 0xFFF0},
      {"Alt+G goes to the pc", 0x0010, kbAltG, 0x4000},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    box->topAddress = c.top;
    box->followPc = 0x00;
    key(box, c.key);
    EXPECT_EQ(box->topAddress, c.expected);
  }
  // A refused PgDn leaves a following view following.
  box->topAddress = 0xFFF0;
  box->followPc = 0xFF;
  chip.pc = 0xFFF0;
  key(box, kbPgDn);
  EXPECT_EQ(box->followPc, 0xFF);
}

TEST_F(CodeBoxTest, RowsEndAtFFFFAndTheBlankRowsTakeTheColourOfTheRowAbove) {
  chip.code.data[0xFFFE] = 0x74;  // MOV A,#.. at FFFE: the listing ends with it
  chip.pc = 0xFFFE;
  box->topAddress = 0xFFFC;
  box->followPc = 0x00;
  show();
  EXPECT_EQ(first(), " FFFC");
  EXPECT_EQ(boxRow(box, 2).substr(0, 5), " FFFE");
  EXPECT_TRUE(highlighted(2));
  EXPECT_EQ(boxRow(box, 3), "");
  EXPECT_EQ(boxAttr(box, 10, 3), box->highlightAttr());
  EXPECT_EQ(boxAttr(box, 10, 6), box->highlightAttr());

  key(box, kbCtrlEnd);
  show();
  EXPECT_EQ(first(), " FFFF");
  EXPECT_EQ(boxRow(box, 1), "");
  EXPECT_EQ(boxAttr(box, 10, 1), box->normalAttr());
}

TEST_F(CodeBoxTest, TheVerticalBarLeavesTheListingAndTheHorizontalBarShiftsIt) {
  show();
  const std::string before = boxRows(box);
  box->vScrollBar->setValue(100);
  app.flushScreen();
  EXPECT_EQ(boxRows(box), before);
  box->hScrollBar->setValue(8);
  app.flushScreen();
  EXPECT_EQ(boxRow(box, 0), "00         nop");
}

}  // namespace
}  // namespace views_test
