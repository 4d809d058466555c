// TMemBox, the memory editor: its key table, the cells Enter and the mouse
// act on, what it draws, and that it stays inside its space's store.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "tv/dialog.h"
#include "tv/program.h"
#include "dialog_fixture.h"
#include "views/change_memory_dialog.h"
#include "views/mem_box.h"

namespace korvan_views_test {
namespace {

using namespace tv;

class MemBox : public DialogTest {
 protected:
  // An editor in a dialog on the desktop, as the change dialogs place it,
  // but not modal: keys are handed to it one by one.
  TMemBox* editor(DATA_MEM& space) {
    auto* d = new TDialog(TRect(10, 3, 75, 14), "t");
    auto* box = new TMemBox(TRect(2, 2, 47, 9), TProgram::deskTop, space);
    box->options |= ofSelectable;
    d->insert(box);
    TProgram::deskTop->insert(d);
    return box;
  }
  // Whether the editor consumed the key.
  bool press(TMemBox* box, TKeyCode key) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = key;
    box->handleEvent(e);
    return e.what == evNothing;
  }
  void click(TMemBox* box, int x, int y) {
    TEvent e;
    e.what = evMouseDown;
    e.mouse.buttons = mbLeftButton;
    e.mouse.where = box->makeGlobal(TPoint{x, y});
    box->handleEvent(e);
  }
  // The editor's rows as drawn.
  std::string editorRow(int j) {
    app.redraw();
    app.flushScreen();
    // Dialog at desktop (10, 3), editor at (2, 2) in it; the desktop starts on row 1.
    return screen.rawRow(1 + 3 + 2 + j).substr(12, 45);
  }
  DATA_MEM& space(char which) {
    switch (which) {
      case 'i': return chip.internal_data;
      case 's': return chip.sfr;
      case 'x': return chip.external_data;
      default: return chip.arcnet.page_memory;
    }
  }
};

TEST_F(MemBox, KeyTable) {
  struct Case {
    char space;  // i internal, s SFR, x external, p packet memory
    uint16_t top;
    TPoint cursor;
    TKeyCode key;
    uint16_t expected_top;
    TPoint expected_cursor;
  };
  const Case cases[] = {
      {'i', 0x0000, {20, 3}, kbHome, 0x0000, {9, 0}},
      {'i', 0x0000, {9, 0}, kbEnd, 0x0000, {44, 6}},
      {'i', 0x0000, {9, 2}, kbLeft, 0x0000, {9, 2}},
      {'i', 0x0000, {12, 2}, kbLeft, 0x0000, {11, 2}},
      {'i', 0x0000, {9, 2}, kbRight, 0x0000, {10, 2}},
      {'i', 0x0000, {44, 2}, kbRight, 0x0000, {44, 2}},
      {'i', 0x0000, {9, 3}, kbUp, 0x0000, {9, 2}},
      {'i', 0x0010, {9, 0}, kbUp, 0x0008, {9, 0}},
      {'i', 0x0005, {9, 0}, kbUp, 0x0000, {9, 0}},
      {'i', 0x0000, {9, 0}, kbUp, 0x0000, {9, 0}},
      {'i', 0x0000, {9, 2}, kbDown, 0x0000, {9, 3}},
      {'i', 0x0040, {9, 6}, kbDown, 0x0048, {9, 6}},
      {'i', 0x0048, {9, 6}, kbDown, 0x0049, {9, 6}},  // rows 0049 to 0080: the last byte shows
      {'i', 0x0049, {9, 6}, kbDown, 0x0049, {9, 6}},
      {'i', 0x0040, {9, 0}, kbPgUp, 0x0010, {9, 0}},
      {'i', 0x0030, {9, 0}, kbPgUp, 0x0000, {9, 0}},
      {'i', 0x0000, {9, 0}, kbPgDn, 0x0030, {9, 0}},
      {'i', 0x0020, {9, 0}, kbPgDn, 0x0049, {9, 0}},
      {'i', 0x0030, {9, 4}, kbCtrlHome, 0x0000, {9, 4}},
      {'i', 0x0000, {9, 4}, kbCtrlEnd, 0x0049, {9, 4}},
      {'s', 0x0080, {9, 0}, kbCtrlHome, 0x0000, {9, 0}},  // 0000 to 0037 of the SFR store
      {'s', 0x0080, {9, 0}, kbCtrlEnd, 0x00C8, {9, 0}},  // 00C8 to 00FF
      {'s', 0x0000, {9, 0}, kbUp, 0x0080, {9, 0}},
      {'s', 0x0088, {9, 0}, kbUp, 0x0080, {9, 0}},
      {'s', 0x0080, {9, 0}, kbPgDn, 0x00B0, {9, 0}},
      {'s', 0x00B0, {9, 0}, kbPgDn, 0x00C8, {9, 0}},
      {'x', 0xFF00, {9, 0}, kbPgDn, 0xFF30, {9, 0}},
      {'x', 0xFFA0, {9, 0}, kbPgDn, 0xFFC8, {9, 0}},
      {'x', 0xFFC7, {9, 6}, kbDown, 0xFFC8, {9, 6}},
      {'x', 0xFFC8, {9, 6}, kbDown, 0xFFC8, {9, 6}},
      {'x', 0x0100, {9, 0}, kbPgUp, 0x00D0, {9, 0}},
      {'p', 0x0000, {9, 0}, kbCtrlEnd, 0x03C8, {9, 0}},
      {'p', 0x03C0, {9, 6}, kbDown, 0x03C8, {9, 6}},  // rows 03C8 to 03FF
      {'p', 0x03C8, {9, 6}, kbDown, 0x03C8, {9, 6}},
      {'i', 0x0010, {20, 3}, TKeyCode('a'), 0x0010, {20, 3}},  // other keys: nothing
      {'i', 0x0010, {20, 3}, kbF5, 0x0010, {20, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.space << " top " << std::hex << c.top << " cursor " << std::dec << c.cursor.x
                                    << "," << c.cursor.y << " key " << std::hex << c.key);
    TMemBox* box = editor(space(c.space));
    box->topAddress = c.top;
    box->setCursor(c.cursor.x, c.cursor.y);
    EXPECT_TRUE(press(box, c.key));
    EXPECT_EQ(box->topAddress, c.expected_top);
    EXPECT_EQ(box->cursor, c.expected_cursor);
  }
  EXPECT_EQ(screen.bells, 0);
}

TEST_F(MemBox, StartsAtTheSpaceLowOnTheFirstByteAndPassesTabOn) {
  TMemBox* box = editor(chip.sfr);
  EXPECT_EQ(box->topAddress, 0x0080);
  EXPECT_EQ(box->cursor, (TPoint{9, 0}));
  EXPECT_FALSE(press(box, kbTab));
}

TEST_F(MemBox, EnterAndClicksOffTheCellsBeepAndOpenNothing) {
  TMemBox* box = editor(chip.internal_data);
  // Address column, separating columns, the gap and past the characters.
  for (int x : {0, 8, 11, 14, 29, 32, 34, 43, 44}) {
    SCOPED_TRACE(x);
    const int bells = screen.bells;
    box->setCursor(x, 1);
    EXPECT_TRUE(press(box, kbEnter));
    EXPECT_EQ(screen.bells, bells + 1);
    click(box, x, 2);
    EXPECT_EQ(screen.bells, bells + 2);
    EXPECT_EQ(box->cursor, (TPoint{x, 1}));  // a click off the cells leaves the cursor
  }
  for (int a = 0; a < 256; ++a) EXPECT_EQ(chip.internal_data.data[a], 0);
}

TEST_F(MemBox, DrawsAddressesBytesAndCharacters) {
  for (int a = 0; a < 16; ++a) chip.internal_data.data[a] = uint8_t(a == 1 ? 0 : 0x40 + a);
  editor(chip.internal_data);
  EXPECT_EQ(editorRow(0), "  0000   40 00 42 43 44 45 46 47   @.BCDEFG  ");
  EXPECT_EQ(editorRow(1), "  0008   48 49 4A 4B 4C 4D 4E 4F   HIJKLMNO  ");
  EXPECT_EQ(editorRow(6), "  0030   00 00 00 00 00 00 00 00   ........  ");
}

TEST_F(MemBox, ClickOnAByteChangesIt) {
  TMemBox* box = editor(chip.internal_data);
  text("a7\n");
  click(box, 13, 1);  // second half of byte 1 of row 0008
  EXPECT_EQ(box->cursor, (TPoint{13, 1}));
  EXPECT_EQ(chip.internal_data.data[0x09], 0xA7);
  text("xy\n");
  click(box, 36, 2);  // character of 0011
  EXPECT_EQ(chip.internal_data.data[0x11], 'x');
  EXPECT_EQ(chip.internal_data.data[0x12], 'y');
}

TEST_F(MemBox, GotoBoundsTheTopOnlyFromAbove) {
  struct Case {
    char space;
    const char* typed;
    uint16_t expected_top;
  };
  const Case cases[] = {
      {'i', "0300\n", 0x0049}, {'i', "0050\n", 0x0050}, {'i', "0051\n", 0x0049},
      {'s', "0000\n", 0x0000}, {'s', "00CF\n", 0x00CF}, {'p', "03CF\n", 0x03CF},
      {'p', "FFFF\n", 0x03C8}, {'x', "FFFF\n", 0xFFC8}, {'i', "\x1b", 0x0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TMemBox* box = editor(space(c.space));
    text(c.typed);
    EXPECT_TRUE(press(box, kbAltG));
    EXPECT_EQ(box->topAddress, c.expected_top);
  }
}

// Up on the first row below the space's low moves the top there and shows it
// at once, so that the next Enter edits the byte on the screen.
TEST_F(MemBox, UpOnTheFirstRowShowsTheNewTopBeforeTheNextEdit) {
  struct Case {
    char space;
    uint16_t shown;
  };
  for (const Case c : {Case{'i', 0x0000}, Case{'s', 0x0080}}) {
    SCOPED_TRACE(c.space);
    DATA_MEM& mem = space(c.space);
    TMemBox* box = editor(mem);
    app.redraw();
    text("0004\n");
    press(box, kbAltG);
    press(box, kbUp);
    app.flushScreen();  // no redraw of the desktop: what the editor drew itself
    char address[8];
    std::snprintf(address, sizeof address, "%04X", unsigned{c.shown});
    EXPECT_EQ(screen.rawRow(1 + 3 + 2).substr(14, 4), address);
    text("99\n");
    press(box, kbEnter);
    EXPECT_EQ(mem.data[c.shown], 0x99);
    EXPECT_EQ(mem.data[4], 0x00);
  }
}

// After a Goto close to the top of the 1024-byte packet memory the last
// row reaches past the store: those bytes are blank, and neither Enter nor
// change data writes there.
TEST_F(MemBox, RowsPastTheStoreAreBlankAndNotWritten) {
  chip.arcnet.page_memory.data[0x3FF] = 0x3F;
  TMemBox* box = editor(chip.arcnet.page_memory);
  text("03cf\n");
  press(box, kbAltG);
  EXPECT_EQ(editorRow(5), "  03F7   00 00 00 00 00 00 00 00   ........  ");
  EXPECT_EQ(editorRow(6), "  03FF   3F                        ?         ");

  const int bells = screen.bells;
  box->setCursor(12, 6);  // byte 0400
  press(box, kbEnter);
  box->setCursor(37, 6);  // character of 0401
  press(box, kbEnter);
  click(box, 30, 6);  // byte 0406
  EXPECT_EQ(screen.bells, bells + 3);

  // The last byte itself: change value works, change data has no room.
  text("c4\n");
  box->setCursor(9, 6);
  press(box, kbEnter);
  EXPECT_EQ(chip.arcnet.page_memory.data[0x3FF], 0xC4);
  text("zz\n");
  box->setCursor(35, 6);
  press(box, kbEnter);
  EXPECT_EQ(chip.arcnet.page_memory.data[0x3FF], 0xC4);
  // One before it: room for one character.
  text("zz\n");
  box->setCursor(42, 5);
  press(box, kbEnter);
  EXPECT_EQ(chip.arcnet.page_memory.data[0x3FE], 'z');
  EXPECT_EQ(chip.arcnet.page_memory.data[0x3FF], 0xC4);
}

class ChangeMemoryDialog : public DialogTest {};

TEST_F(ChangeMemoryDialog, ShowsTitleEditorAndOkAndSetsTheHelpContext) {
  struct Case {
    const change_memory_kind& kind;
    DATA_MEM& space;
    const char* first_row;
  };
  const Case cases[] = {
      {kChangeInternal, chip.internal_data, "0000"},
      {kChangeExternal, chip.external_data, "0000"},
      {kChangeSfr, chip.sfr, "0080"},
      {kChangeCode, chip.code, "0000"},
      {kChangePage, chip.arcnet.page_memory, "0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind.title);
    uint16_t ctx = 0;
    const auto rows = modalRows([&] {
      run_change_memory_dialog(c.kind, c.space);
      ctx = app.helpCtx;
    });
    EXPECT_NE(rows[4].find(c.kind.title), std::string::npos) << rows[4];
    EXPECT_NE(rows[6].find(std::string("│  ") + c.first_row + "   "), std::string::npos)
        << rows[6];  // inside the border
    EXPECT_NE(rows[7].find("OK"), std::string::npos) << rows[7];
    EXPECT_EQ(ctx, c.kind.help_context);
  }
}

TEST_F(ChangeMemoryDialog, TheEditorIsFramedHasTheFocusAndABlockCursor) {
  uint16_t options = 0;
  uint16_t state = 0;
  app.onStarved = [&] {
    auto* dialog = dynamic_cast<TGroup*>(TProgram::deskTop->current);
    ASSERT_NE(dialog, nullptr);
    auto* editor = dynamic_cast<TMemBox*>(dialog->current);
    ASSERT_NE(editor, nullptr);
    options = editor->options;
    state = editor->state;
  };
  run_change_memory_dialog(kChangeInternal, chip.internal_data);
  EXPECT_TRUE(options & ofFramed);
  EXPECT_TRUE(options & ofSelectable);
  EXPECT_TRUE(state & sfCursorIns);
  EXPECT_TRUE(state & sfCursorVis);
  EXPECT_TRUE(state & sfFocused);
}

TEST_F(ChangeMemoryDialog, ChangeValueAt0010LeavesTheNextByte) {
  chip.internal_data.data[0x11] = 0x11;
  keys({kbDown, kbDown, kbEnter});
  text("5a\n");
  keys({kbEsc});  // closes the change dialog; the change stays
  EXPECT_EQ(run_change_memory_dialog(kChangeInternal, chip.internal_data), cmCancel);
  EXPECT_EQ(chip.internal_data.data[0x10], 0x5A);
  EXPECT_EQ(chip.internal_data.data[0x11], 0x11);
  EXPECT_EQ(app.starved, 0);
}

TEST_F(ChangeMemoryDialog, ChangeDataAt0020StoresTheTypedCharactersOnly) {
  chip.external_data.data[0x22] = 0x99;
  keys({kbDown, kbDown, kbDown, kbDown});
  for (int i = 0; i < 26; ++i) keys({kbRight});  // column 35: the character of 0020
  keys({kbEnter});
  text("AB\n");
  keys({kbTab, kbEnter});  // to the OK button, which ends the dialog
  EXPECT_EQ(run_change_memory_dialog(kChangeExternal, chip.external_data), cmOK);
  EXPECT_EQ(chip.external_data.data[0x20], 0x41);
  EXPECT_EQ(chip.external_data.data[0x21], 0x42);
  EXPECT_EQ(chip.external_data.data[0x22], 0x99);
  EXPECT_EQ(app.starved, 0);
}

TEST_F(ChangeMemoryDialog, SfrChangesGoStraightIntoTheStore) {
  chip.sfr.ie_ip_written = 0x00;
  // Row 00A8 (IE) is row 5 from 0080.
  keys({kbDown, kbDown, kbDown, kbDown, kbDown, kbEnter});
  text("85\n");
  keys({kbEsc});
  run_change_memory_dialog(kChangeSfr, chip.sfr);
  EXPECT_EQ(chip.sfr.data[0xA8], 0x85);
  EXPECT_EQ(chip.sfr.ie_ip_written, 0x00);
}

}  // namespace
}  // namespace korvan_views_test
