// The application's screen: the rows and fields it lays out, the palettes,
// the event filters and the video-mode toggle.
#include <gtest/gtest.h>

#include "engine/run_state.h"
#include "app/menus.h"
#include "app/palettes.h"
#include "app_fixture.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

namespace korvan_app_test {
namespace {

// The fields are measured from the right edge, so one set of formulas serves the three widths:
// clock at w-9, run state at w-45, position at w-25. At 80 columns that is 71, 35 and 55.
TEST(AppLayout, FieldsSitAtTheirColumnsForEveryWidth) {
  for (TPoint size : {TPoint{80, 25}, TPoint{100, 25}, TPoint{132, 25}}) {
    SCOPED_TRACE(size.x);
    Platform p(size.x, size.y);
    // Single digits in each part, so the expected "09:05:07" also checks the zero padding.
    p.clock.time.tm_hour = 9;
    p.clock.time.tm_min = 5;
    p.clock.time.tm_sec = 7;
    proc20051 chip;
    chip.reset();
    TestApp app(p, chip);
    app.redraw();
    app.pump();
    const int w = size.x, h = size.y;
    const std::string top = p.screen.rawRow(0);
    EXPECT_EQ(top.substr(0, 40), "  \xF0  Files  Edit  View  Simulation  Brea");
    EXPECT_EQ(top.substr(size_t(w - 9)), "09:05:07 ");
    EXPECT_EQ(p.screen.attrAt(w - 9, 0), 0x70);  // entry 2: menu normal
    const std::string bottom = p.screen.rawRow(h - 1);
    EXPECT_EQ(bottom.substr(0, 32), " F1 Help  Alt-X Exit  F7 Trace  ");
    EXPECT_EQ(bottom.substr(size_t(w - 45), 20), "STEP                ");
    EXPECT_EQ(p.screen.attrAt(w - 45, h - 1), 0x74);  // entry 4
    EXPECT_EQ(bottom.substr(size_t(w - 25)), "SC=00000000  PC=0000     ");
    // The run-state view runs 20 columns past the screen, and the position view covers its part
    // from w-25 on. So 20 of its 65 columns show, which is why the text check above takes 20
    // characters.
    EXPECT_EQ(p.screen.attrAt(w - 1, h - 1), 0x74);
    // Two bottom views cover the right part of the status line.
    EXPECT_EQ(app.run_state_view->getBounds(), TRect(w - 45, h - 1, w + 20, h));
    EXPECT_EQ(app.position_view->getBounds(), TRect(w - 25, h - 1, w, h));
    EXPECT_EQ(app.clock_view->getBounds(), TRect(w - 9, 0, w, 1));
  }
}

// Below 80 columns the hints go first, whole; the run state and the two
// numbers last, and below 45 columns the right end is cut, never overlapped.
TEST(AppLayout, NarrowScreensKeepTheRunStateAndTheNumbersLast) {
  // The hints get the width less 45 columns. At 79 that is 34, enough for the three of them (31);
  // at 60 it is 15, so " F1 Help " (9) stays and Alt-X, which would end at 21, is dropped whole.
  // At 44 the fields start at column 0 and lose their last blank.
  struct {
    int width;
    const char* bottom;
  } rows[] = {
      {79, " F1 Help  Alt-X Exit  F7 Trace    STEP                SC=00000000  PC=0000     "},
      {60, " F1 Help       STEP                SC=00000000  PC=0000     "},
      {44, "STEP                SC=00000000  PC=0000    "},
      {30, "STEP                SC=0000000"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.width);
    Platform p(row.width, 25);
    proc20051 chip;
    chip.reset();
    TestApp app(p, chip);
    app.redraw();
    app.pump();
    EXPECT_EQ(p.screen.rawRow(24), row.bottom);
  }
  // A window that narrows and widens again has the fields where they began.
  Platform p(80, 25);
  proc20051 chip;
  chip.reset();
  TestApp app(p, chip);
  app.redraw();
  app.pump();
  const std::string wide = p.screen.rawRow(24);
  p.screen.pushResize(30, 25);
  app.pump();
  EXPECT_EQ(p.screen.rawRow(24), "STEP                SC=0000000");
  p.screen.pushResize(80, 25);
  app.pump();
  EXPECT_EQ(p.screen.rawRow(24), wide);
  // Back at 80-45 and 80+20: the narrow spell at 30 columns, where the field was held at column 0,
  // leaves no trace in the bounds.
  EXPECT_EQ(app.run_state_view->getBounds(), TRect(35, 24, 100, 25));
}

TEST(AppLayout, ClockFollowsTheTimeOfDay) {
  Platform p(80, 25);
  proc20051 chip;
  chip.reset();
  TestApp app(p, chip);
  app.redraw();
  // The time is set after the redraw, so pump alone has to bring it to the screen; the second
  // change, over midnight, gets no redraw either.
  p.clock.time.tm_hour = 23;
  p.clock.time.tm_min = 59;
  p.clock.time.tm_sec = 59;
  app.pump();
  EXPECT_EQ(p.screen.rawRow(0).substr(71), "23:59:59 ");
  p.clock.time.tm_hour = 0;
  p.clock.time.tm_min = 0;
  p.clock.time.tm_sec = 0;
  app.pump();
  EXPECT_EQ(p.screen.rawRow(0).substr(71), "00:00:00 ");
}

TEST(AppLayout, PaletteFollowsTheDisplaysColourMode) {
  struct Case {
    TColorMode mode;
    const uint8_t* palette;
  };
  for (Case c : {Case{TColorMode::color, cpKorvanColor}, Case{TColorMode::blackWhite, cpKorvanBlackWhite},
                 Case{TColorMode::monochrome, cpKorvanMonochrome}}) {
    TMemoryScreen screen(80, 25, c.mode);
    TManualClock clock;
    proc20051 chip;
    chip.reset();
    TMyApp app(TPlatform{screen, screen, clock}, chip);
    const TPalette pal = app.getPalette();
    ASSERT_EQ(pal.size(), 71);
    // Compares addresses, not contents: the palette must be that very table, and an equal copy
    // would fail.
    EXPECT_EQ(pal.data(), c.palette);
    app.redraw();
    app.flushScreen();
    // Palette entries count from 1 and the array from 0, so entry 4 (run state, column 35) is
    // palette[3] and entry 2 (clock, column 71) is palette[1].
    EXPECT_EQ(screen.attrAt(35, 24), c.palette[3]);
    EXPECT_EQ(screen.attrAt(71, 0), c.palette[1]);
  }
}

class AppScreen : public AppTest {};

TEST_F(AppScreen, RightButtonClicksAreIgnored) {
  // A click on the status line's " F7 Trace " gives the trace command.
  platform.screen.pushClick({25, 24}, mbRightButton);
  // A chord that includes the left button must be dropped too, not taken as a left click.
  platform.screen.pushClick({25, 24}, mbRightButton | mbLeftButton);
  platform.screen.pushClick({25, 24}, mbMiddleButton);
  app->pump();
  EXPECT_TRUE(app->commands.empty());
  EXPECT_EQ(chip.pc, 0x0000);
  EXPECT_EQ(runStateText(), "STEP");

  platform.screen.pushClick({25, 24}, mbLeftButton);
  app->pump();
  // The same spot with the left button gives exactly one command, which proves that the clicks
  // above did hit the item.
  EXPECT_EQ(app->commands, std::vector<uint16_t>{162});
  EXPECT_EQ(chip.pc, 0x0001);
}

TEST_F(AppScreen, RunStateTextStaysForCommandsOutsideTheTable) {
  EXPECT_EQ(runStateText(), "STEP");
  command(cmTile);
  command(cmCascade);
  command(999);
  EXPECT_EQ(runStateText(), "STEP");
  // A command that does have a text changes the field, so the unchanged STEP above is not just a
  // field that never updates.
  command(command::stop);
  EXPECT_EQ(runStateText(), "READY");
}

TEST_F(AppScreen, IdleWithoutWorkLetsTheLoopWait) {
  // Forgets the waits recorded during setup, so that back() below belongs to this pump; the
  // assertion before it keeps back() off an empty list.
  platform.input.timeouts.clear();
  app->pump();
  ASSERT_FALSE(platform.input.timeouts.empty());
  EXPECT_GT(platform.input.timeouts.back(), 0);  // stopped: the loop blocks on the input
  // F9 both starts and stops the run, and idleBusy must follow it each way.
  keys({kbF9});
  EXPECT_TRUE(app->idleBusy());
  keys({kbF9});
  EXPECT_FALSE(app->idleBusy());
}

TEST_F(AppScreen, FieldsFollowTheEdgesWhenTheTerminalIsResized) {
  platform.screen.pushResize(100, 30);
  app->pump();
  ASSERT_EQ(app->size, TPoint(100, 25));  // without the 8x8 font at most 25 rows
  EXPECT_EQ(app->clock_view->getBounds(), TRect(91, 0, 100, 1));
  EXPECT_EQ(app->run_state_view->getBounds(), TRect(55, 24, 120, 25));
  EXPECT_EQ(app->position_view->getBounds(), TRect(75, 24, 100, 25));
  EXPECT_EQ(raw(24, 75, 20), "SC=00000000  PC=0000");
  EXPECT_EQ(raw(24, 55, 4), "STEP");
}

class TallScreen : public AppTest {
 protected:
  // The terminal has 50 rows, yet the application starts on 25 of them, which leaves room for the
  // 8x8 font mode.
  TallScreen() : AppTest(80, 50) {}
};

TEST_F(TallScreen, VideoToggleTwiceReturnsToTheFirstMode) {
  const uint16_t first = TProgram::screenMode;
  EXPECT_EQ(app->size, TPoint(80, 25));
  keys({kbAltF1});
  // The toggle flips just the font bit, so a second one restores the first mode whatever its other
  // bits are.
  EXPECT_EQ(TProgram::screenMode, first ^ smFont8x8);
  EXPECT_EQ(app->size, TPoint(80, 50));
  EXPECT_EQ(TView::shadowSize, TPoint(1, 1));
  // The fields are made anew at the new bottom row, the run-state field
  // 15 columns wide; the command then sets its text.
  EXPECT_EQ(app->run_state_view->getBounds(), TRect(35, 49, 50, 50));
  EXPECT_EQ(app->position_view->getBounds(), TRect(55, 49, 80, 50));
  EXPECT_EQ(raw(49, 35, 15), "READY          ");
  EXPECT_EQ(raw(49, 55, 20), "SC=00000000  PC=0000");
  EXPECT_EQ(TProgram::statusLine->getBounds(), TRect(0, 49, 80, 50));
  EXPECT_EQ(app->clock_view->getBounds(), TRect(71, 0, 80, 1));

  keys({kbAltF1});
  EXPECT_EQ(TProgram::screenMode, first);
  EXPECT_EQ(app->size, TPoint(80, 25));
  EXPECT_EQ(TView::shadowSize, TPoint(2, 1));
  // The rebuilt field keeps its 15 columns here (35 to 50) and does not regain the 65 it has at
  // startup.
  EXPECT_EQ(app->run_state_view->getBounds(), TRect(35, 24, 50, 25));
  EXPECT_EQ(raw(24, 55, 20), "SC=00000000  PC=0000");
}

TEST_F(TallScreen, VideoSwitchOfTheCommandLineLeavesTheRunStateFieldBlank) {
  // Called directly, not through a command, so no command handler follows to set a text in the
  // rebuilt field.
  app->ui_switch_video_mode();  // what -8 does before the loop
  app->pump();
  EXPECT_EQ(app->size, TPoint(80, 50));
  // Twenty blanks: the field's 15 columns and the 5 between its end at 50 and the position field
  // at 55.
  EXPECT_EQ(raw(49, 35, 20), std::string(20, ' '));
  // The mode is a static member of TProgram and can outlive this application, so the test flips it
  // back.
  app->ui_switch_video_mode();
}

}  // namespace
}  // namespace korvan_app_test
