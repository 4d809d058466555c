// The window table, the windows it opens, the memory dump base and the
// padded row writes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/views/views_fixture.h"
#include "views/data_box.h"

namespace views_test {
namespace {

// Checks the table that ties window commands and stream names to boxes, then the windows opened
// from it and the behaviour the boxes share. A command leads to a table entry, which gives title,
// bounds and box; the box reads its memory through the context and draws only the part its scroll
// offset selects. Tests change chip memory, redraw, and read the rows back from the screen. A box
// without a context has to be attached before it can show memory.
TEST(WindowTable, CommandsAndStreamNamesAreUniqueAndEveryBoxIsRegistered) {
  // Has to come before the loop, which looks every stream name up in the registry that this call
  // fills.
  register_view_boxes();
  std::set<uint16_t> commands;
  std::set<std::string> names;
  for (const window_entry& e : window_table()) {
    // Command 0 marks an entry that opens no window: its stream name is still checked, and
    // find_window(0) must not return it.
    if (e.command != 0) {
      EXPECT_TRUE(commands.insert(e.command).second) << e.command;
      // Compares addresses: the lookup must return the table's own entry, not merely an equal one.
      EXPECT_EQ(find_window(e.command), &e);
      EXPECT_NE(e.title, nullptr);
      EXPECT_NE(e.make, nullptr);
    }
    EXPECT_TRUE(names.insert(e.stream_name).second) << e.stream_name;
    EXPECT_EQ(find_box_stream(e.stream_name), &e);
    EXPECT_EQ(TStreamableTypes::lookup(e.stream_name), e.build) << e.stream_name;
  }
  EXPECT_EQ(find_window(0), nullptr);
  EXPECT_EQ(find_window(160), nullptr);
}

class WindowTest : public ViewsTest {};
class WideWindowTest : public ViewsTest {
 protected:
  // The second window is 45 columns wide and moves to column 60, so it needs 105 columns to be
  // wholly on screen.
  WideWindowTest() : ViewsTest(110, 25) {}
};

TEST_F(WindowTest, EveryEntryOpensAPlainWindowWithItsBoxFillingTheInterior) {
  for (const window_entry& e : window_table()) {
    if (e.command == 0) continue;
    SCOPED_TRACE(e.title);
    TWindow* w = open(e.command);
    ASSERT_NE(w, nullptr);
    // Windows of earlier entries stay open, so this also shows that a new one goes in front of
    // them.
    EXPECT_EQ(TProgram::deskTop->first(), w);
    EXPECT_EQ(w->getBounds(), e.bounds);
    EXPECT_EQ(w->getBounds().a.x, 7);
    EXPECT_EQ(std::string(w->getTitle(80)), e.title);
    EXPECT_EQ(w->number, wnNoNumber);
    EXPECT_EQ(w->helpCtx, e.help_context);
    EXPECT_TRUE(w->options & ofTileable);
    EXPECT_FALSE(w->options & ofBuffered);
    // The window is stored under the plain TWindow name; what sets one window apart in a stream is
    // the box inside it.
    EXPECT_STREQ(w->streamableName(), TWindow::name);

    int bars = 0;
    TView* box = nullptr;
    for (TView* v : w->views()) {
      if (auto* bar = dynamic_cast<TScrollBar*>(v)) {
        ++bars;
        EXPECT_TRUE(bar->options & ofPostProcess);  // takes the keys
      } else if (dynamic_cast<context_box*>(v) != nullptr) {
        box = v;
      }
    }
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->streamableName(), e.stream_name);
    TRect interior = w->getExtent();
    // One cell on each side belongs to the frame, on which the scroll bars also lie.
    interior.grow(-1, -1);
    EXPECT_EQ(box->getBounds(), interior);
    // Only the right and bottom edges follow the window, so the box keeps its corner and grows
    // with it.
    EXPECT_EQ(box->growMode, gfGrowHiX | gfGrowHiY);
    EXPECT_EQ(bars, e.scroll_bars ? 2 : 0);
    if (auto* s = dynamic_cast<MyScroller*>(box)) {
      EXPECT_NE(s->hScrollBar, nullptr);
      EXPECT_NE(s->vScrollBar, nullptr);
    }
  }
}

TEST_F(WideWindowTest, TheSameCommandTwiceOpensTwoWindowsShowingTheSameState) {
  chip.internal_data.data[0x10] = 0x5A;
  TWindow* a = open(144);
  TWindow* b = open(144);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->getBounds(), b->getBounds());
  show();
  // Both windows open at the same bounds, the second hiding the first. It is moved aside so that
  // both boxes can be read from the screen.
  b->moveTo(60, 2);
  show();
  EXPECT_EQ(boxRows(boxOf<TIDataBox>(a)), boxRows(boxOf<TIDataBox>(b)));
}

TEST_F(WindowTest, EnlargingAWindowEnlargesItsBox) {
  TWindow* w = open(144);
  auto* box = boxOf<TIDataBox>(w);
  const TPoint before = box->size;
  w->locate(TRect(7, 2, 70, 22));
  // The window goes from 45 by 9 to 63 by 20, so the box gains 18 columns and 11 rows. The 5 in
  // the next sum is its top edge moving from row 7 up to row 2.
  EXPECT_EQ(box->size.x, before.x + 70 - 52);
  EXPECT_EQ(box->size.y, before.y + 22 - 16 + 5);
  show();
  EXPECT_EQ(boxRow(box, 16), "");  // row 17, address 0080, is blank
  EXPECT_EQ(boxRow(box, 15).substr(0, 4), "0078");
}

// The internal data dump: 17 rows with the reset bounds, the last blank.
TEST_F(WindowTest, InternalDataDumpRowsCharactersAndTheBlankLastRow) {
  for (int a = 0; a < 0x80; ++a) chip.internal_data.data[a] = static_cast<uint8_t>(a);
  chip.internal_data.data[0x41] = 0x07;  // a control character shows as itself
  // The byte at the high bound itself. A row is shown only when all eight of its bytes fit, so the
  // row at 0080 stays blank and EE must not appear.
  chip.internal_data.data[0x80] = 0xEE;
  TWindow* w = open(144);
  auto* box = boxOf<TIDataBox>(w);
  // 0080 / 8 + 1 = 17 rows, the last being the one that starts at the high bound.
  EXPECT_EQ(box->limit, (TPoint{80, 17}));
  EXPECT_EQ(box->lowAddress, 0x0000);
  EXPECT_EQ(box->highAddress, 0x0080);
  EXPECT_EQ(box->memData, chip.internal_data.data);
  show();
  EXPECT_EQ(boxRow(box, 0).substr(0, 30), "0000   00 01 02 03 04 05 06 07");
  EXPECT_EQ(boxRow(box, 0).substr(30), "     .\x01\x02\x03\x04\x05\x06\x07");

  // Row 10 starts at 10 * 8 = 80, address 0050. The seven rows of the box then end on the blank
  // row 16.
  box->scrollTo(0, 10);
  show();
  const char dump[] =
      "0050   50 51 52 53 54 55 56 57     PQRSTUVW\n"
      "0058   58 59 5A 5B 5C 5D 5E 5F     XYZ[\\]^_\n"
      "0060   60 61 62 63 64 65 66 67     `abcdefg\n"
      "0068   68 69 6A 6B 6C 6D 6E 6F     hijklmno\n"
      "0070   70 71 72 73 74 75 76 77     pqrstuvw\n"
      "0078   78 79 7A 7B 7C 7D 7E 7F     xyz{|}~\x7F\n"
      "\n";
  EXPECT_EQ(boxRows(box), dump);
  EXPECT_EQ(box->vScrollBar->maxVal, 17 - box->size.y);

  // Horizontal scrolling shifts every row; past the text all is blank, in
  // the normal colour of the scroller.
  box->scrollTo(7, 10);
  show();
  EXPECT_EQ(boxRow(box, 0), "50 51 52 53 54 55 56 57     PQRSTUVW");
  box->scrollTo(80, 10);
  show();
  // The box is 43 columns wide, so the offset stops at 80 - 43 = 37. The character column starts
  // at 35, which leaves the text from R on.
  EXPECT_EQ(box->delta.x, 80 - box->size.x);
  EXPECT_EQ(boxRow(box, 0), "RSTUVW");
  EXPECT_EQ(boxAttr(box, box->size.x - 1, 0), box->normalAttr());
}

TEST_F(WindowTest, ADataBoxOnASpaceSmallerThanARowShowsOnlyBlanks) {
  DATA_MEM tiny;
  uint8_t store[4] = {1, 2, 3, 4};
  tiny.data = store;
  tiny.low = 0;
  // Four bytes are less than one row of eight. The limit still counts 3 / 8 + 1 = 1 row, but its
  // text is empty.
  tiny.high = 3;
  TDataBox box(TRect(0, 0, 40, 3), nullptr, nullptr, tiny);
  char buffer[90];
  EXPECT_TRUE(box.rowText(0, buffer).empty());
  EXPECT_EQ(box.limit.y, 1);
}

TEST_F(WindowTest, AScrollBarChangeRedrawsTheBoxEvenWhenTheOffsetStays) {
  TWindow* w = open(144);
  auto* box = boxOf<TIDataBox>(w);
  show();
  chip.internal_data.data[0] = 0xAB;  // changed behind the view's back
  // The offset has not changed, yet the box must draw again, or the screen would keep the old 00.
  box->scrollDraw();
  app.flushScreen();
  EXPECT_EQ(boxRow(box, 0).substr(0, 9), "0000   AB");
}

TEST_F(WindowTest, ExposingABoxHandsItsLimitToScrollBarsMadeAfterIt) {
  auto* box = new TIDataBox(TRect(1, 1, 44, 10), nullptr, nullptr, context);
  auto* w = new TWindow(TRect(7, 7, 52, 18), "late bars", wnNoNumber);
  w->insert(box);
  auto* bar = w->standardScrollBar(sbVertical);
  // The box was built without bars, so this one knows no range until the box is exposed and passes
  // its limit on: 17 rows less the 9 shown.
  box->vScrollBar = bar;
  EXPECT_EQ(bar->maxVal, 0);
  TProgram::deskTop->insert(w);  // exposes the box
  EXPECT_EQ(bar->maxVal, 17 - 9);
}

TEST_F(WindowTest, AttachTakesTheSpaceAgainAndABoxWithoutContextDrawsBlank) {
  // Built the way a stream builds it, without context or bounds; it must draw blank instead of
  // reading memory it does not have.
  auto* box = new TIDataBox(streamableInit);
  box->setBounds(TRect(1, 1, 44, 10));
  auto* w = new TWindow(TRect(7, 7, 52, 18), "restored", wnNoNumber);
  w->insert(box);
  TProgram::deskTop->insert(w);
  show();
  EXPECT_EQ(boxRow(box, 0), "");
  // Reaches the box through the desktop and its window, and makes it take the memory pointer and
  // bounds from the context again.
  attach_boxes(*TProgram::deskTop, context);
  EXPECT_EQ(box->context(), &context);
  EXPECT_EQ(box->memData, chip.internal_data.data);
  EXPECT_EQ(box->highAddress, 0x0080);
  box->setLimit(80, 17);
  show();
  EXPECT_EQ(boxRow(box, 0).substr(0, 4), "0000");
}

TEST_F(WindowTest, WritePaddedCutsAtTheFieldAndBlanksTheRest) {
  auto* box = new TIDataBox(TRect(0, 0, 20, 4), nullptr, nullptr, context);
  auto* w = new TWindow(TRect(0, 0, 30, 8), "w", wnNoNumber);
  w->insert(box);
  TProgram::deskTop->insert(w);
  show();
  // Column 2, row 1, a field of 5 cells over 2 rows: the text is cut to abcde and repeated on row
  // 2. Column 6 is the last cell in the new colour and column 7 still belongs to the dump.
  box->writePadded(2, 1, "abcdefgh", 5, 2, 0x1E);
  box->writeRow(0, 3, "x", 0x2F);
  // Flushes without show(), which would redraw the dump over the cells just written.
  app.flushScreen();
  EXPECT_EQ(boxRow(box, 1), "00abcde00 00 00 00 0");  // the field over the dump row
  EXPECT_EQ(boxRow(box, 2), "00abcde00 00 00 00 0");
  EXPECT_EQ(boxAttr(box, 6, 2), 0x1E);
  EXPECT_EQ(boxAttr(box, 7, 2), box->normalAttr());
  EXPECT_EQ(boxRow(box, 3), "x");
  // The single x is padded with blanks in its own colour up to the last of the 20 columns.
  EXPECT_EQ(boxAttr(box, 19, 3), 0x2F);
}

}  // namespace
}  // namespace views_test
