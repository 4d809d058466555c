// Menu bar and drop-down boxes: drawing, keyboard and mouse navigation,
// hot keys, submenus, disabled items.
#include <gtest/gtest.h>

#include "test_app.h"
#include "tv/menu_box.h"

namespace tv::test {
namespace {

class MenuTest : public ::testing::Test {
 protected:
  TMemoryScreen screen{80, 25};
  TManualClock clock;
  TTestApp app{screen, clock};

  // pump() returns only when the input is used up. If a menu is still waiting then, the app counts
  // it in starved and feeds Esc until the menu closes, so a forgotten closing key shows up as a
  // count and not as a hang.
  void keys(std::initializer_list<TKeyCode> ks) {
    for (TKeyCode k : ks) screen.pushKey(k);
    app.pump();
  }
  // The screen as it was when the input ran out with the menu open.
  std::vector<std::string> openMenuScreen(std::initializer_list<TKeyCode> ks) {
    // Takes the picture from inside the menu's own modal loop, by way of onStarved; once pump()
    // returns, the menu is gone. Later stalls, one for each Esc still needed, are ignored because
    // shot is already filled. The text goes into the result and the cells with their colours into
    // shown.
    std::vector<std::string> shot;
    app.onStarved = [&] {
      if (!shot.empty()) return;  // the first time only: the menu is open
      for (int y = 0; y < screen.size().y; ++y) shot.push_back(screen.rowText(y));
      shown = screen.shown();
    };
    keys(ks);
    // The callback refers to the local shot, so it must not stay installed after this function
    // returns.
    app.onStarved = nullptr;
    return shot;
  }
  TScreenBuffer shown;
};

TEST_F(MenuTest, BarShowsTitlesWithShortcutLettersInGrey) {
  app.pump();
  // Each title has a blank on either side, after one blank at the left edge: the system menu takes
  // columns 1 to 3, Files 4 to 10 and Windows 11 to 19. The clicks at column 5 in the tests below
  // rely on this.
  EXPECT_EQ(screen.rawRow(0).substr(0, 22), "  \xF0  Files  Windows   ");
  EXPECT_EQ(screen.attrAt(0, 0), 0x70);  // menu normal
  EXPECT_EQ(screen.attrAt(5, 0), 0x74);  // "F" shortcut
  EXPECT_EQ(screen.attrAt(6, 0), 0x70);
  EXPECT_EQ(screen.charAt(2, 0), 0xF0);
}

// Another test file has a different struct of this name; the unnamed namespace keeps the two apart
// when they are linked into one program.
struct KeyCase {
  const char* name;
  std::vector<TKeyCode> keys;
  std::vector<uint16_t> commands;
};

class MenuKeys : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

// The commands alone would not show a menu left open, since the app's Esc keys would close it
// later. That starved is 0 proves the listed keys finished the menu by themselves.
TEST_P(MenuKeys, ChooseTheRightCommand) {
  for (TKeyCode k : GetParam().keys) screen.pushKey(k);
  app.pump();
  EXPECT_EQ(app.commands, GetParam().commands);
  EXPECT_EQ(app.starved, 0) << "the menu waited for more keys";
  EXPECT_TRUE(TProgram::menuBar->openBoxes().empty());
}

// The keys are to be read against testMenuBar(). Files holds Hex, Input, a separator and eXit, so
// two Downs from Hex land on eXit. The same letter depends on the open box: "h" is Hex in Files
// but Other in Windows. Alt-F9 belongs to Beta, inside the Options submenu, and still works while
// Files is open. EscClosesOneLevel needs up to three Escs: for the submenu, the box and the bar.
INSTANTIATE_TEST_SUITE_P(
    Navigation, MenuKeys,
    ::testing::Values(KeyCase{"F10SelectsBarEnterOpensEnterChooses", {kbF10, kbEnter, kbEnter}, {cmAbout}},
                      KeyCase{"F10RightDownChoosesFirstItem", {kbF10, kbRight, kbDown, kbEnter}, {cmHexFile}},
                      KeyCase{"AltLetterOpensItsMenu", {kbAltF, kbEnter}, {cmHexFile}},
                      KeyCase{"AltSpaceOpensSystemMenu", {kbAltSpace, kbEnter}, {cmAbout}},
                      KeyCase{"DownSkipsSeparator", {kbAltF, kbDown, kbDown, kbEnter}, {cmExit}},
                      KeyCase{"UpWrapsToLast", {kbAltF, kbUp, kbEnter}, {cmExit}},
                      KeyCase{"EndAndHome", {kbAltF, kbEnd, kbHome, kbDown, kbEnter}, {cmInputFile}},
                      KeyCase{"PlainLetterChoosesInBox", {kbAltF, 'x'}, {cmExit}},
                      KeyCase{"AltLetterChoosesInBox", {kbAltF, kbAltI}, {cmInputFile}},
                      KeyCase{"RightMovesToNextMenu", {kbAltF, kbRight, kbEnter}, {cmNew}},
                      KeyCase{"LeftWrapsAround", {kbAltSpace, kbLeft, kbEnter}, {cmNew}},
                      KeyCase{"AltLetterSwitchesMenus", {kbAltF, kbAltW, 'h'}, {cmOther}},
                      KeyCase{"PlainLetterOnBarOpens", {kbF10, 'w', kbEnter}, {cmNew}},
                      KeyCase{"SubmenuByLetter", {kbAltW, 'o', kbDown, kbEnter}, {cmBeta}},
                      KeyCase{"SubmenuByRight", {kbAltW, kbDown, kbRight, kbEnter}, {cmAlpha}},
                      KeyCase{"LeftClosesSubmenu", {kbAltW, 'o', kbLeft, kbDown, kbEnter}, {cmOther}},
                      KeyCase{"EscClosesOneLevel", {kbAltW, 'o', kbEsc, kbEsc, kbEsc}, {}},
                      KeyCase{"F10ClosesMenu", {kbAltF, kbF10}, {}},
                      KeyCase{"HotKeyInsideOpenMenu", {kbAltF, kbAltF9}, {cmBeta}},
                      KeyCase{"HotKeyWithoutMenu", {kbCtrlF3}, {cmHexFile}},
                      KeyCase{"HotKeyInSubmenu", {kbAltF9}, {cmBeta}},
                      KeyCase{"StatusF10OpensMenuToo", {kbF10, kbAltF, 'h'}, {cmHexFile}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(MenuTest, OpenBoxShowsItemsHintsSeparatorAndSelection) {
  const auto shot = openMenuScreen({kbAltF});
  ASSERT_GE(shot.size(), 8u);
  // The box begins at column 4, under the blank before "Files". Its width comes from the widest
  // complete row: 15 for "Select Hex file", 2 between, 7 for "Ctrl-F3" and 4 for frame and margins
  // make 28.
  const char* box[] = {
      "▒▒▒▒┌──────────────────────────┐▒", "▒▒▒▒│ Select Hex file  Ctrl-F3 │▒", "▒▒▒▒│ Select Input file        │▒",
      "▒▒▒▒├──────────────────────────┤▒", "▒▒▒▒│ eXit               Alt-X │▒", "▒▒▒▒└──────────────────────────┘▒",
  };
  for (int y = 0; y < 6; ++y) EXPECT_EQ(shot[size_t(y + 1)].find(box[y]), 0u) << shot[size_t(y + 1)];
  // Colours are read by cell from shown, because in the text rows the frame characters take
  // several bytes and offsets no longer equal columns.
  EXPECT_EQ(shown.at(5, 0).attr, 0x24) << "open title: selected shortcut";
  EXPECT_EQ(shown.at(6, 0).attr, 0x20) << "open title: selected";
  EXPECT_EQ(shown.at(6, 2).attr, 0x20) << "first item selected";
  EXPECT_EQ(shown.at(13, 2).attr, 0x24) << "its shortcut letter";
  EXPECT_EQ(shown.at(13, 3).attr, 0x74) << "shortcut of an item not selected";
  EXPECT_EQ(shown.at(8, 3).attr, 0x70);
}

TEST_F(MenuTest, QueuedCommandClosesTheMenuAndIsKept) {
  // Posts the command while the menu's loop is waiting. Every further stall would post another, so
  // a record of exactly one shows that the first was enough to close the menu.
  app.onStarved = [&] {
    TEvent e;
    e.what = evCommand;
    e.message.command = cmOther;
    app.putEvent(e);
  };
  screen.pushKey(kbAltF);
  app.pump();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmOther});
  EXPECT_TRUE(TProgram::menuBar->openBoxes().empty());
}

// The context has to be sampled while the menu is open, so it is taken at the first stall; later
// ones come after an Esc and would show an outer level. The last case checks that an item without
// a context gives 0 and does not take over the 5 of Options or the 70 of Windows.
TEST_F(MenuTest, HelpContextFollowsTheSelectedItem) {
  struct Case {
    std::vector<TKeyCode> keys;
    uint16_t ctx;
  } cases[] = {
      {{kbF10}, 2},  // the system menu's title
      {{kbAltF}, 10},  // "Select ~H~ex file"
      {{kbAltF, kbUp}, 17},  // "e~X~it"
      {{kbAltW, 'o'}, 0},  // "~A~lpha" has none of its own
  };
  for (const Case& c : cases) {
    // 0xFFFF stands for "not sampled yet", as 0 is one of the expected contexts.
    uint16_t seen = 0xFFFF;
    app.onStarved = [&] {
      if (seen == 0xFFFF) seen = app.getHelpCtx();
    };
    for (TKeyCode k : c.keys) screen.pushKey(k);
    app.pump();
    EXPECT_EQ(seen, c.ctx);
    EXPECT_EQ(app.getHelpCtx(), hcNoContext) << "back to the desktop after the menu";
    EXPECT_EQ(app.current, TProgram::deskTop);
  }
}

TEST_F(MenuTest, DisabledItemIsNotChosen) {
  TView::disableCommand(cmInputFile);
  // Down does stop on the disabled item: if it were skipped, Enter would choose eXit and the
  // record would not be empty. Two Escs then close the box and the bar.
  keys({kbAltF, kbDown, kbEnter, kbEsc, kbEsc});
  EXPECT_TRUE(app.commands.empty());
  // The set of enabled commands is static and would carry over into later tests. The check above
  // is an EXPECT, so this line runs even when it fails.
  TView::enableCommand(cmInputFile);
}

TEST_F(MenuTest, ClickOnTitleOpensClickOnItemChooses) {
  screen.pushClick({5, 0});  // "Files"
  // The box's frame is in row 1, so its items are in rows 2 (Hex), 3 (Input) and 5 (eXit), with
  // the separator in row 4.
  screen.pushClick({7, 3});  // second item of the box below it
  app.pump();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmInputFile});
  EXPECT_EQ(app.starved, 0);
}

// One press held throughout: the selection follows the pointer, and only the item under the
// release counts, not the one passed in row 2.
TEST_F(MenuTest, DragFromTitleToItemChoosesOnRelease) {
  screen.pushMouse(evMouseDown, {5, 0}, mbLeftButton);
  screen.pushMouse(evMouseMove, {7, 2}, mbLeftButton);
  screen.pushMouse(evMouseMove, {7, 5}, mbLeftButton);
  screen.pushMouse(evMouseUp, {7, 5}, 0);
  app.pump();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmExit});
}

TEST_F(MenuTest, OnlyALeftPressTheMenuSawMakesAReleasePickAnItem) {
  // A right or middle click on an item of the open box runs nothing; the
  // box stays open and a left click then picks.
  for (uint8_t button : {mbRightButton, mbMiddleButton}) {
    screen.pushClick({5, 0});  // "Files"
    screen.pushClick({7, 3}, button);
    screen.pushClick({7, 2}, button);
    bool open = false;
    // Collected with "or" because the callback runs again as the Escs unwind the menu, when the
    // box may already be closed.
    app.onStarved = [&] { open = open || !TProgram::menuBar->openBoxes().empty(); };
    app.pump();
    EXPECT_TRUE(app.commands.empty()) << int(button);
    EXPECT_TRUE(open) << int(button);
    // A release without any press, then a left click.
    screen.pushClick({5, 0});
    // This release lies over "Select Hex file". If it counted, cmHexFile would be recorded instead
    // of the cmInputFile from the next click.
    screen.pushMouse(evMouseUp, {7, 2}, 0);
    screen.pushClick({7, 3});
    app.pump();
    EXPECT_EQ(app.commands, std::vector<uint16_t>{cmInputFile}) << int(button);
    app.commands.clear();
  }
  app.onStarved = nullptr;
}

TEST_F(MenuTest, ClickOutsideClosesWithoutCommand) {
  screen.pushClick({5, 0});
  screen.pushClick({60, 15});
  app.pump();
  EXPECT_TRUE(app.commands.empty());
  EXPECT_EQ(app.starved, 0);
  EXPECT_TRUE(TProgram::menuBar->openBoxes().empty());
  EXPECT_EQ(screen.charAt(4, 1), 0xB1) << "the box area shows the desktop again";
}

TEST_F(MenuTest, ClickBesideTheTitlesOpensNothing) {
  screen.pushClick({60, 0});
  app.pump();
  EXPECT_EQ(app.starved, 0) << "a menu opened and waited for input";
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(MenuTest, SecondClickOnOpenTitleCloses) {
  screen.pushClick({5, 0});
  screen.pushClick({5, 0});
  app.pump();
  EXPECT_TRUE(app.commands.empty());
  // A menu still open here would have waited for input and been counted.
  EXPECT_EQ(app.starved, 0);
}

// The hot letter is given in upper case, or 0 without a marked one. The last argument of
// matchesHotLetter() chooses the form of key: true takes Alt with the letter or digit, false the
// plain key, and neither accepts the other's.
TEST(MenuData, HotLetterAndPlainText) {
  EXPECT_EQ(hotLetter("e~X~it"), 'X');
  EXPECT_EQ(hotLetter("c~a~scade"), 'A');
  EXPECT_EQ(hotLetter("Registers"), 0);
  EXPECT_EQ(plainText("Select ~H~ex file"), "Select Hex file");
  EXPECT_TRUE(matchesHotLetter("e~X~it", 'x', false));
  EXPECT_TRUE(matchesHotLetter("e~X~it", kbAltX, true));
  EXPECT_FALSE(matchesHotLetter("e~X~it", kbAltX, false));
  EXPECT_TRUE(matchesHotLetter("~1~ Log External", kbAlt1, true));
  EXPECT_FALSE(matchesHotLetter("~1~ Log External", kbAlt2, true));
}

// An item added after a TSubMenu goes into that submenu, while a further TSubMenu starts a sibling
// beside it. The sum therefore has two entries at the top, and the separator counts as an item of
// the first.
TEST(MenuData, SubMenusChainAsSiblings) {
  TMenu m = TSubMenu("~A~", kbAltA) + TMenuItem("x", 1, kbNoKey) + newLine() + TSubMenu("~B~", kbAltB) +
            TMenuItem("y", 2, kbF2, 0, "F2");
  ASSERT_EQ(m.items.size(), 2u);
  ASSERT_TRUE(m.items[0].isSubMenu());
  EXPECT_EQ(m.items[0].subMenu->items.size(), 2u);
  EXPECT_TRUE(m.items[0].subMenu->items[1].isSeparator());
  EXPECT_EQ(m.items[1].subMenu->items[0].param, "F2");
}

// Asked for at column 70, a box 29 wide would end at 99, so it is moved left until its right edge
// is at 80. Row 20 can stay: one item and two frame rows end at 23, within the limit of 24.
TEST(MenuBox, BoundsStayInsideLimits) {
  TMenu m = menuOf(TMenuItem("A long item name", 1, kbNoKey, 0, "Ctrl-F3"));
  const TRect r = TMenuBox::boundsFor(m, {70, 20}, TRect(0, 0, 80, 24));
  EXPECT_EQ(r.b.x, 80);
  EXPECT_EQ(r.height(), 3);
  EXPECT_EQ(r.width(), 16 + 2 + 7 + 4);
  EXPECT_EQ(r.a.y, 20);
}

TEST(MenuStream, MenuTreeRoundTrips) {
  TMenuBar bar(TRect(0, 0, 80, 1), TSubMenu("~F~iles", kbAltF, 9) + TMenuItem("e~X~it", 129, kbAltX, 17, "Alt-X"));
  TMemoryOutStream out;
  bar.write(out);
  // Makes an empty bar for read() to fill. Since write() and read() are called directly, no type
  // has to be registered first.
  TMenuBar back(streamableInit);
  TMemoryInStream in(out.data());
  back.read(in);
  ASSERT_TRUE(in.good());
  ASSERT_EQ(back.menu->items.size(), 1u);
  const TMenuItem& exitItem = back.menu->items[0].subMenu->items[0];
  EXPECT_EQ(exitItem.name, "e~X~it");
  EXPECT_EQ(exitItem.keyCode, kbAltX);
  EXPECT_EQ(exitItem.param, "Alt-X");
  EXPECT_EQ(exitItem.helpCtx, 17);
}

TEST(MenuStream, DamagedStreamIsAnErrorNotACrash) {
  TMenuBar bar(TRect(0, 0, 80, 1), TSubMenu("~F~iles", kbAltF) + TMenuItem("x", 1, kbNoKey));
  TMemoryOutStream out;
  bar.write(out);
  {
    // The complete stream has to read well first; otherwise the failures in the loop below would
    // prove nothing about the cuts.
    TMenuBar back(streamableInit);
    TMemoryInStream in(out.data());
    back.read(in);
    EXPECT_TRUE(in.good());
    ASSERT_NE(back.menu, nullptr);
    ASSERT_EQ(back.menu->items.size(), 1u);
    EXPECT_EQ(back.menu->items[0].name, "~F~iles");
  }
  // Every cut short of the end is noticed by the stream.
  for (size_t cut = 0; cut < out.data().size(); ++cut) {
    TMenuBar back(streamableInit);
    TMemoryInStream in(out.data().substr(0, cut));
    back.read(in);
    EXPECT_FALSE(in.good()) << "cut at " << cut << " of " << out.data().size();
  }
}

}  // namespace
}  // namespace tv::test
