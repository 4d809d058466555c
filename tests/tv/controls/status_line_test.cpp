// Status line: items drawn with their shortcut colours, keys giving their
// commands (key-only items too), definitions chosen by help context, clicks.
#include <gtest/gtest.h>

#include "test_app.h"
#include "tv/message_box.h"
#include "tv/window.h"

namespace tv::test {
namespace {

class StatusLineTest : public ::testing::Test {
 protected:
  // The app refers to the screen and the clock, so they must be built before it and outlive it.
  TMemoryScreen screen{80, 25};
  TManualClock clock;
  TTestApp app{screen, clock};
};

TEST_F(StatusLineTest, ShowsTextItemsOnlyWithShortcutColour) {
  app.pump();
  // The F10 and Alt-P items have no text and take up no room. The others have a blank on each
  // side, which puts F1 Help in columns 0 to 8, Alt-X Exit in 9 to 20 and F7 Trace in 21 to 30.
  EXPECT_EQ(screen.rowText(24).substr(0, 32), " F1 Help  Alt-X Exit  F7 Trace  ");
  EXPECT_EQ(screen.attrAt(0, 24), 0x70);
  EXPECT_EQ(screen.attrAt(1, 24), 0x74);  // "F1"
  EXPECT_EQ(screen.attrAt(2, 24), 0x74);
  EXPECT_EQ(screen.attrAt(4, 24), 0x70);  // "Help"
  EXPECT_EQ(screen.attrAt(79, 24), 0x70);
}

TEST_F(StatusLineTest, ItemsReachingIntoTheReservedRightEndAreLeftOutWhole) {
  // Leaves 18 columns free. F1 Help ends at column 8 and fits; Alt-X Exit would run to column 20,
  // so it is dropped whole instead of being cut off at 18.
  TProgram::statusLine->reservedRight = 80 - 18;
  TProgram::statusLine->drawView();
  app.pump();
  EXPECT_EQ(screen.rowText(24), " F1 Help" + std::string(72, ' '));
  EXPECT_EQ(TProgram::statusLine->itemAt(10), nullptr);  // hidden: no click
}

// An empty command list means that the key must have no effect.
struct KeyCommand {
  TKeyCode key;
  std::vector<uint16_t> commands;
};

// No window is open, so the definition for contexts 0 to 99 applies. F8 is only in the one from
// 100 up and gives nothing.
TEST_F(StatusLineTest, KeysGiveTheirCommandsWithOrWithoutText) {
  const KeyCommand cases[] = {
      {kbF7, {cmTrace}}, {kbAltP, {cmProcStatus}},  // key-only item
      {kbF1, {cmHelp}},  {kbAltX, {cmExit}},  // also the menu's hot key: one command only
      {kbF8, {}},  // belongs to another help context
  };
  for (const KeyCommand& c : cases) {
    app.commands.clear();
    screen.pushKey(c.key);
    app.pump();
    EXPECT_EQ(app.commands, c.commands) << std::hex << c.key;
  }
}

TEST_F(StatusLineTest, HelpContextChoosesTheDefinition) {
  auto* w = new TWindow(TRect(5, 3, 40, 12), "Other", wnNoNumber);
  // 100 is the lowest context of the second definition, so this also checks that the range
  // includes its lower end.
  w->helpCtx = 100;
  app.insertWindow(w);
  app.pump();  // idle updates the line
  EXPECT_EQ(screen.rowText(24).substr(0, 10), " F8 Other ");
  screen.pushKey(kbF8);
  // F7 belongs to the definition that was replaced, so only F8 may leave a command.
  screen.pushKey(kbF7);
  app.pump();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmOther});
}

TEST_F(StatusLineTest, ClickOnItemGivesCommandReleaseOutsideDoesNot) {
  screen.pushClick({23, 24});  // " F7 Trace "
  app.pump();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmTrace});
  app.commands.clear();
  // The press is on the item but the release is 14 rows above it, and the release decides.
  screen.pushMouse(evMouseDown, {23, 24}, mbLeftButton);
  screen.pushMouse(evMouseMove, {23, 10}, mbLeftButton);
  screen.pushMouse(evMouseUp, {23, 10}, 0);
  app.pump();
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(StatusLineTest, F10KeyOnlyItemOpensTheMenu) {
  uint8_t titleAttr = 0;
  app.onStarved = [&] { titleAttr = screen.attrAt(3, 0); };
  screen.pushKey(kbF10);
  app.pump();
  // One stall means one Esc was enough: only the bar was active, with no box open. The menu used
  // up cmMenu itself, so the record of commands stays empty.
  EXPECT_EQ(app.starved, 1) << "the menu stayed open waiting for keys";
  EXPECT_EQ(titleAttr, 0x20) << "the first title is selected";
  EXPECT_TRUE(app.commands.empty());
}

TEST(StatusDefs, BuildsDefinitionsAndItems) {
  // Items go to the definition before them, and both ends of a range belong to it: 15 lies in the
  // second, 21 is past its end and finds nothing.
  TStatusDefs defs = TStatusDef(0, 9) + TStatusItem("~A~", kbF2, 1) + TStatusItem("", kbF3, 2) + TStatusDef(10, 20) +
                     TStatusItem("~B~", kbF4, 3);
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0].items.size(), 2u);
  EXPECT_EQ(defs[1].items[0].command, 3);
  TStatusLine line(TRect(0, 0, 80, 1), defs);
  EXPECT_EQ(line.itemsFor(15), &line.defs[1].items);
  EXPECT_EQ(line.itemsFor(21), nullptr);
}

TEST(StatusDefs, StreamRoundTripAndDamagedStream) {
  TStatusLine line(TRect(0, 24, 80, 25), TStatusDef(0, 0xFFFF) + TStatusItem("~F1~ Help", kbF1, cmHelp));
  TMemoryOutStream out;
  line.write(out);
  TStatusLine back(streamableInit);
  TMemoryInStream in(out.data());
  back.read(in);
  ASSERT_EQ(back.defs.size(), 1u);
  EXPECT_EQ(back.defs[0].items[0].text, "~F1~ Help");
  EXPECT_EQ(back.defs[0].max, 0xFFFF);
  // Starts with an empty stream and stops one byte short of the whole; every one of these has to
  // leave the stream in its error state.
  for (size_t cut = 0; cut < out.data().size(); ++cut) {
    TStatusLine part(streamableInit);
    TMemoryInStream pin(out.data().substr(0, cut));
    part.read(pin);
    EXPECT_FALSE(pin.good()) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

// The width follows the screen in either mode, but the rows depend on the font: a 40-row screen
// puts the line in row 24 normally and in row 39 once smFont8x8 is set. F7 at the end shows that
// the moved line still answers keys.
TEST_F(StatusLineTest, FollowsTheScreenSizeAndMode) {
  screen.pushResize(100, 40);
  app.pump();
  EXPECT_EQ(TProgram::statusLine->origin.y, 24) << "the normal mode has at most 25 rows";
  EXPECT_EQ(TProgram::statusLine->size.x, 100);
  EXPECT_EQ(TProgram::menuBar->size.x, 100);
  app.setScreenMode(uint16_t(TProgram::screenMode | smFont8x8));
  app.pump();
  EXPECT_EQ(TProgram::statusLine->origin.y, 39);
  EXPECT_EQ(screen.rowText(39).substr(0, 9), " F1 Help ");
  screen.pushKey(kbF7);
  app.pump();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmTrace});
  // screenMode is static, so the flag is cleared again for the tests that follow.
  app.setScreenMode(uint16_t(TProgram::screenMode & ~smFont8x8));
}

// Inside the loop getting through is the test: a menu is opened, moved in and closed at each size,
// down to no cells at all. The real check comes afterwards, when the normal size must bring back a
// normal line.
TEST_F(StatusLineTest, TinyScreensDoNotBreakMenusOrBoxes) {
  for (TPoint s : {TPoint{3, 2}, TPoint{1, 1}, TPoint{12, 3}, TPoint{0, 0}}) {
    screen.pushResize(s.x, s.y);
    screen.pushKey(kbAltF);
    screen.pushKey(kbDown);
    screen.pushKey(kbEsc);
    screen.pushKey(kbEsc);
    screen.pushKey(kbF7);
    app.pump();
    // Queued before the call because messageBox() does not return until its box has been closed.
    screen.pushKey(kbEsc);
    messageBox("a message on a tiny screen", mfError | mfOKButton);
  }
  screen.pushResize(80, 25);
  app.pump();
  EXPECT_EQ(screen.rowText(24).substr(0, 9), " F1 Help ");
}

}  // namespace
}  // namespace tv::test
