// Run control through the keys and the screen: the run states and their
// texts, Trace and Step, Program Reset, the Set PC and Set CLOCK dialogs,
// the till-PC and till-clock runs and the step-option toggles.
#include <gtest/gtest.h>

#include "engine/run_state.h"
#include "app/menus.h"
#include "app_fixture.h"

namespace korvan_app_test {
namespace {

class RunOnScreen : public AppTest {
 protected:
  // A loop the program never leaves: SJMP to itself at 0000.
  void endless_loop() { code(0x0000, {0x80, 0xFE}); }
};

TEST_F(RunOnScreen, F9TwiceRunsAndStops) {
  endless_loop();
  EXPECT_EQ(raw(24, 35, 4), "STEP");
  keys({kbF9});
  EXPECT_EQ(app->run_state, running);
  EXPECT_EQ(raw(24, 35, 7), "RUNNING");
  keys({kbF9});
  EXPECT_EQ(app->run_state, stopped);
  EXPECT_EQ(raw(24, 35, 7), "READY  ");
  EXPECT_GT(chip.software_clock, 0u);
  // The position field shows where the run stopped.
  char want[24];
  format_position(want, chip.software_clock, chip.pc);
  EXPECT_EQ(raw(24, 55, 20), want);
}

TEST_F(RunOnScreen, F8AndF9SwitchBetweenAnimationAndRunning) {
  endless_loop();
  keys({kbF8});
  EXPECT_EQ(app->run_state, animating);
  EXPECT_EQ(runStateText(), "RUNNING");
  keys({kbF9});
  EXPECT_EQ(app->run_state, running);
  keys({kbF8});
  EXPECT_EQ(app->run_state, animating);
  keys({kbF8});
  EXPECT_EQ(app->run_state, stopped);
  EXPECT_EQ(runStateText(), "READY");
}

TEST_F(RunOnScreen, TraceOnANopAtZero) {
  keys({kbF7});
  EXPECT_EQ(chip.pc, 0x0001);
  EXPECT_EQ(chip.software_clock, 1u);
  EXPECT_EQ(raw(24, 55, 20), "SC=00000001  PC=0001");
  EXPECT_EQ(raw(24, 35, 5), "READY");
  EXPECT_EQ(app->run_state, stopped);
}

TEST_F(RunOnScreen, StepOverAnLcallRunsTheSubroutineAsOneStep) {
  code(0x0100, {0x12, 0x02, 0x00});  // LCALL 0200
  code(0x0200, {0x00, 0x00, 0x22});  // NOP, NOP, RET
  chip.pc = 0x0100;
  keys({kbAltF7}, 50);
  EXPECT_EQ(chip.pc, 0x0103);
  EXPECT_EQ(app->run_state, stopped);
  EXPECT_EQ(runStateText(), "READY");
  EXPECT_EQ(raw(24, 55, 20), "SC=00000006  PC=0103");  // LCALL 2, NOP 1, NOP 1, RET 2
  // Step on an instruction that is not a call is a trace.
  keys({kbAltF7});
  EXPECT_EQ(chip.pc, 0x0104);
}

TEST_F(RunOnScreen, CtrlF9StopsARunFromInsideAModalDialog) {
  endless_loop();
  keys({kbF9});
  ASSERT_EQ(app->run_state, running);
  uint32_t clock_in_dialog = 0;
  app->onStarved = [&] { clock_in_dialog = chip.software_clock; };
  keys({kbAltF2, kbCtrlF9});  // the breakpoint dialog, and Ctrl-F9 inside it
  app->onStarved = nullptr;
  EXPECT_EQ(app->run_state, stopped);
  EXPECT_EQ(chip.software_clock, clock_in_dialog);  // stopped while the dialog was still open
  EXPECT_EQ(runStateText(), "READY");
}

TEST_F(RunOnScreen, ProgramResetStopsAndClearsTheProgram) {
  endless_loop();
  chip.code.data[0x1234] = 0x55;
  command(command::toggle_step_over_calls);  // its box is closed by the pump
  keys({kbF9});
  ASSERT_EQ(app->run_state, running);
  keys({kbCtrlF2});
  EXPECT_EQ(app->run_state, stopped);
  EXPECT_EQ(app->step_options, 0);
  EXPECT_EQ(raw(24, 55, 20), "SC=00000000  PC=0000");
  EXPECT_EQ(runStateText(), "READY");
  EXPECT_EQ(chip.code.data[0x0000], 0x00);
  EXPECT_EQ(chip.code.data[0x1234], 0x00);
}

TEST_F(RunOnScreen, SetPcDialogShowsTheLastEnteredValue) {
  const std::string shot = modalScreen([&] { keys({kbCtrlF7}); });
  EXPECT_NE(shot.find("Set PC"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Enter new PC:"), std::string::npos) << shot;
  EXPECT_NE(shot.find(" 0000 "), std::string::npos) << shot;
  EXPECT_NE(shot.find("OK"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Cancel"), std::string::npos) << shot;
  EXPECT_EQ(chip.pc, 0x0000);  // cancelled by the Esc keys
}

TEST_F(RunOnScreen, SetPcWithTypedDigits) {
  platform.screen.pushKey(kbCtrlF7);
  text("1a2\n");
  app->pump();
  EXPECT_EQ(chip.pc, 0x01A2);
  EXPECT_EQ(app->entered_pc, 0x01A2);
  EXPECT_EQ(app->starved, 0);
  // The field keeps its text until the next step.
  EXPECT_EQ(raw(24, 55, 20), "SC=00000000  PC=0000");
  EXPECT_EQ(runStateText(), "READY");

  // Letters other than a to f and keys like Up never reach the line.
  platform.screen.pushKey(kbCtrlF7);
  platform.screen.pushKey(kbUp);
  text("gx3Fz\n");
  app->pump();
  EXPECT_EQ(chip.pc, 0x003F);
}

TEST_F(RunOnScreen, EmptySetPcTakesThePreviouslyEnteredValue) {
  chip.pc = 0x0055;
  platform.screen.pushKey(kbCtrlF7);
  platform.screen.pushKey(kbDel);  // the whole text is selected
  text("\n");
  app->pump();
  EXPECT_EQ(chip.pc, 0x0000);

  platform.screen.pushKey(kbCtrlF7);
  text("7ff\n");
  app->pump();
  ASSERT_EQ(chip.pc, 0x07FF);
  chip.pc = 0x1234;
  platform.screen.pushKey(kbCtrlF7);
  platform.screen.pushKey(kbBack);
  text("\n");
  app->pump();
  EXPECT_EQ(chip.pc, 0x07FF);

  // Cancel leaves the PC alone.
  chip.pc = 0x1234;
  platform.screen.pushKey(kbCtrlF7);
  text("42");
  platform.screen.pushKey(kbEsc);
  app->pump();
  EXPECT_EQ(chip.pc, 0x1234);
  EXPECT_EQ(app->entered_pc, 0x07FF);
}

// The till-PC runs ask where to stop in dialogs of their own, whose label
// does not read as if the PC were about to change.
TEST_F(RunOnScreen, TillPcDialogsSayWhereTheRunStops) {
  struct Case {
    TKeyCode key;
    const char* title;
    const char* label;
  };
  for (const Case& c :
       {Case{kbAltF9, "Run till PC", "Run until PC:"}, Case{kbAltF8, "Animate till PC", "Animate until PC:"}}) {
    SCOPED_TRACE(c.title);
    const std::string shot = modalScreen([&] { keys({c.key}); });
    EXPECT_NE(shot.find(c.title), std::string::npos) << shot;
    EXPECT_NE(shot.find(c.label), std::string::npos) << shot;
    EXPECT_EQ(shot.find("Enter new PC:"), std::string::npos) << shot;
    EXPECT_EQ(chip.pc, 0x0000);
  }
}

TEST_F(RunOnScreen, RunTillPcStopsAtTheTypedAddress) {
  platform.screen.pushKey(kbAltF9);
  text("5\n");
  app->pump(50);
  EXPECT_EQ(chip.pc, 0x0005);
  EXPECT_EQ(app->run_state, stopped);
  EXPECT_EQ(runStateText(), "READY");
  EXPECT_EQ(platform.screen.bells, 1);
  EXPECT_EQ(raw(24, 55, 20), "SC=00000005  PC=0005");

  // Animated, and starting from the last target: at the target already, so
  // nothing runs.
  platform.screen.pushKey(kbAltF8);
  text("\n");
  app->pump(50);
  EXPECT_EQ(chip.pc, 0x0005);
  EXPECT_EQ(platform.screen.bells, 2);
}

TEST_F(RunOnScreen, RunTillClockStopsOnceTheClockIsReached) {
  const std::string shot = modalScreen([&] { command(command::run_till_clock); });
  EXPECT_NE(shot.find("Set CLOCK"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Enter new CLOCK:"), std::string::npos) << shot;
  EXPECT_NE(shot.find(" 00000000 "), std::string::npos) << shot;
  EXPECT_EQ(app->run_state, stopped);

  TEvent e;
  e.what = evCommand;
  e.message.command = command::animate_till_clock;
  app->putEvent(e);
  text("A\n");
  app->pump(50);
  EXPECT_EQ(app->target_clock, 0x0Au);
  EXPECT_EQ(chip.software_clock, 0x0Au);
  EXPECT_EQ(app->run_state, stopped);
  EXPECT_EQ(runStateText(), "READY");
}

TEST_F(RunOnScreen, StepOptionTogglesReportTheirState) {
  struct Case {
    uint16_t command;
    const char* on;
    const char* off;
    uint8_t bit;
  };
  for (Case c :
       {Case{command::toggle_step_over_calls, "Procedures will be executed", "Procedure will not be executed",
             step_over_calls},
        Case{command::toggle_step_over_djnz, "DJNZ will be executed", "DJNZ will not be executed", step_over_djnz}}) {
    std::string shot = modalScreen([&] { command(c.command); });
    EXPECT_NE(shot.find(c.on), std::string::npos) << shot;
    EXPECT_NE(shot.find("Warning"), std::string::npos) << shot;
    EXPECT_EQ(app->step_options & c.bit, c.bit);
    shot = modalScreen([&] { command(c.command); });
    EXPECT_NE(shot.find(c.off), std::string::npos) << shot;
    EXPECT_EQ(app->step_options & c.bit, 0);
  }
  EXPECT_EQ(runStateText(), "READY");
}

TEST_F(RunOnScreen, DjnzLoopRunsAsOneTraceWithTheOptionOn) {
  code(0x0000, {0x7F, 0x03, 0xDF, 0xFE, 0x00});  // MOV R7,#3; DJNZ R7,$; NOP
  command(command::toggle_step_over_djnz);
  keys({kbF7});
  keys({kbF7}, 50);
  EXPECT_EQ(chip.pc, 0x0004);
  EXPECT_EQ(app->run_state, stopped);
}

TEST_F(RunOnScreen, StopReportInTheMiddleOfARun) {
  // NOPs up to a breakpoint 200 steps into the run.
  code(0x03E8, {0x02, 0x00, 0x00});  // LJMP 0000
  chip.breakpoints.set(0, 0x00C8);
  std::string shot;
  app->onStarved = [&] {
    if (shot.empty()) shot = platform.screen.rows();
  };
  keys({kbF9}, 2000);
  app->onStarved = nullptr;
  // While the box is up the field shows the step before the stop.
  EXPECT_NE(shot.find("SC=000000C7  PC=00C7"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Breakpoint Detection"), std::string::npos) << shot;
  EXPECT_EQ(app->run_state, stopped);
  EXPECT_EQ(platform.screen.bells, 1);
  EXPECT_EQ(runStateText(), "READY");  // the report command refreshes it
  char want[24];
  format_position(want, chip.software_clock, chip.pc);
  EXPECT_EQ(raw(24, 55, 20), want);
}

// Between two looks at the input a run takes the short turn; a key typed
// meanwhile still comes soon, the position field then shows the exact
// place, and keys typed together come all and in order.
TEST_F(RunOnScreen, KeysTypedDuringARunComeInOrderAndTheFirstStopsIt) {
  code(0x0000, {0xA3, 0x80, 0xFD});  // INC DPTR; SJMP back: two steps a count
  auto dptr = [&] { return chip.read_direct(sfr_address::DPH) << 8 | chip.read_direct(sfr_address::DPL); };
  keys({kbF9}, 3000);
  ASSERT_EQ(app->run_state, running);
  const int before = dptr();
  keys({kbF9});
  EXPECT_EQ(app->run_state, stopped);
  // The input is looked at every so many turns.
  EXPECT_LE(2 * (dptr() - before), TProgram::kCallsPerClockRead);
  char want[24];
  format_position(want, chip.software_clock, chip.pc);
  EXPECT_EQ(raw(24, 55, 20), want);

  keys({kbF9}, 3000);
  app->commands.clear();
  keys({kbF9, kbF7, kbF7});
  EXPECT_EQ(app->commands, (std::vector<uint16_t>{command::run, command::trace, command::trace}));
  EXPECT_EQ(app->run_state, stopped);
}

}  // namespace
}  // namespace korvan_app_test
