// The simulator's windows in the application: every window command of the
// table opens a new window, the status-line keys open theirs, and the
// windows are redrawn where run control says.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/app/interactive/app_fixture.h"
#include "tv/window.h"
#include "views/window_table.h"

namespace korvan_app_test {
namespace {

class WindowsTest : public AppTest {
 protected:
  // The row of the front window's box as shown, from its first column.
  std::string boxRow(int r, int n) {
    TView* box = nullptr;
    for (TView* v : front()->views())
      if (dynamic_cast<context_box*>(v) != nullptr) box = v;
    const TPoint at = box->makeGlobal({0, r});
    return raw(at.y, at.x, n);
  }
  // The registers window's row of R0 as shown, and as it is.
  std::string shownR0() { return boxRow(2, 6); }
  std::string r0() {
    char text[8];
    std::snprintf(text, sizeof text, "R0  %02X", chip.internal_data.data[0]);
    return text;
  }
  // INC R0; SJMP back to it.
  void counting_loop() { code(0x0000, {0x08, 0x80, 0xFD}); }

  TWindow* front() { return dynamic_cast<TWindow*>(TProgram::deskTop->first()); }
  size_t windows() {
    size_t n = 0;
    for (TView* v : TProgram::deskTop->views()) n += dynamic_cast<TWindow*>(v) != nullptr;
    return n;
  }
};

TEST_F(WindowsTest, EveryWindowCommandOfTheTableOpensANewWindowInFront) {
  size_t open = windows();
  for (const window_entry& e : window_table()) {
    if (e.command == 0) continue;
    SCOPED_TRACE(e.title);
    command(e.command);
    ASSERT_NE(front(), nullptr);
    EXPECT_EQ(std::string(front()->getTitle(80)), e.title);
    EXPECT_EQ(windows(), ++open);
    EXPECT_NE(platform.screen.rows().find(e.title), std::string::npos);
  }
  command(window_table().front().command);
  EXPECT_EQ(windows(), ++open);
  EXPECT_EQ(runStateText(), "READY");
}

TEST_F(WindowsTest, StatusLineKeysOpenProcessorStatusAndTheSerialInformation) {
  keys({kbAltP});
  ASSERT_NE(front(), nullptr);
  EXPECT_EQ(std::string(front()->getTitle(80)), "Processor Status");
  EXPECT_EQ(boxRow(1, 29), "   Programm Counter      0000");
  keys({kbAltI});
  EXPECT_EQ(std::string(front()->getTitle(80)), "TEMP window");
  EXPECT_EQ(boxRow(0, 38), "Serial information to test serial port");
}

TEST_F(WindowsTest, TraceRedrawsTheWindows) {
  counting_loop();
  command(148);
  EXPECT_EQ(shownR0(), "R0  00");
  keys({kbF7});
  EXPECT_EQ(shownR0(), "R0  01");
}

TEST_F(WindowsTest, APlainRunLeavesTheWindowsAloneUntilItStops) {
  counting_loop();
  command(148);
  keys({kbF9}, 100);
  EXPECT_EQ(app->run_state, running);
  EXPECT_GT(chip.software_clock, 100u);
  EXPECT_EQ(shownR0(), "R0  00");  // the redraw of the F9 command, before the first step
  keys({kbF9});
  EXPECT_EQ(app->run_state, stopped);
  EXPECT_EQ(shownR0(), r0());
  EXPECT_NE(shownR0(), "R0  00");
}

TEST_F(WindowsTest, AnAnimatedRunRedrawsAfterEveryStep) {
  counting_loop();
  command(148);
  keys({kbF8}, 40);
  EXPECT_EQ(app->run_state, animating);
  EXPECT_GT(chip.software_clock, 10u);
  EXPECT_EQ(shownR0(), r0());
  keys({kbF8});
  EXPECT_EQ(shownR0(), r0());
}

TEST_F(WindowsTest, AStopInARunRedrawsBeforeItsReport) {
  counting_loop();
  chip.breakpoints.set(0, 0x0001);
  command(148);
  const std::string shot = modalScreen([&] { keys({kbF9}); });
  EXPECT_EQ(app->run_state, stopped);
  EXPECT_EQ(shownR0(), "R0  01");
  EXPECT_NE(shot.find("R0  01"), std::string::npos) << shot;
}

TEST_F(WindowsTest, TheEndOfAStepOverRedraws) {
  code(0x0000, {0x12, 0x02, 0x00, 0x00});  // LCALL 0200; NOP
  code(0x0200, {0x08, 0x08, 0x22});  // INC R0 twice, RET
  command(148);
  keys({kbAltF7});
  EXPECT_EQ(chip.pc, 0x0003);
  EXPECT_EQ(shownR0(), "R0  02");
}

// Start-up destroys the chip before the application: taking the windows down
// must not read it (the sanitizer build sees any read of the freed chip).
TEST(WindowsShutdown, TheWindowsGoAfterTheChipWithoutReadingIt) {
  Platform platform(80, 25);
  auto* chip = new proc20051();
  chip->reset();
  auto* app = new TestApp(platform, *chip);
  for (const window_entry& e : window_table())
    if (e.command != 0) app->dispatch_command(e.command);
  app->redraw();
  TProgram::deskTop->first()->moveTo(20, 3);  // uncovers the others
  delete chip;
  delete app;
}

}  // namespace
}  // namespace korvan_app_test
