// Run control: run-state transitions, idle per state, step-over, reset.
#include "tests/engine/engine_fixture.h"

using RunControl = EngineTest;

// Repeating a command stops the run, while the other run command switches the mode directly
// without stopping first.
TEST_F(RunControl, RunAndAnimateCommandsToggleAndSwitch) {
  struct case_ {
    std::vector<uint16_t> commands;
    uint8_t state;
    const char* text;
  };
  const case_ cases[] = {
      {{command::run}, running, "RUNNING"},
      {{command::run, command::run}, stopped, "READY"},
      {{command::animate}, animating, "RUNNING"},
      {{command::animate, command::animate}, stopped, "READY"},
      {{command::animate, command::run}, running, "RUNNING"},
      {{command::run, command::animate}, animating, "RUNNING"},
      {{command::run, command::stop}, stopped, "READY"},
  };
  for (const auto& c : cases) {
    // Each sequence must start from stopped, since the previous case may have left the engine
    // running and a toggle would then go the other way.
    app.run_state = stopped;
    for (uint16_t cmd : c.commands) {
      ASSERT_TRUE(app.handle_command(cmd));
      app.refresh_run_state_text();
    }
    EXPECT_EQ(app.run_state, c.state);
    EXPECT_EQ(app.run_state_text, c.text);
  }
  // A command the engine does not know leaves the text alone.
  app.run_state_text = "STEP";
  EXPECT_FALSE(app.handle_command(5));
  EXPECT_EQ(app.run_state_text, "STEP");
}

TEST_F(RunControl, TraceOnNopExecutesItAndRedraws) {
  // Starts from running, so the stopped state below is the result of the trace. The NOP takes one
  // cycle and one byte, hence 1 for both clock and pc.
  app.run_state = running;
  app.command_trace();
  EXPECT_EQ(chip.pc, 0x0001);
  EXPECT_EQ(chip.software_clock, 1u);
  EXPECT_EQ(app.run_state, stopped);
  EXPECT_EQ(app.redraws, 1);
  app.refresh_run_state_text();
  EXPECT_EQ(app.run_state_text, "READY");
}

TEST_F(RunControl, IdleDoesOneStepPerCallByState) {
  struct case_ {
    uint8_t state;
    uint16_t pc_after;
    int redraws;
  };
  // NOPs everywhere: a step moves pc by one.
  const case_ cases[] = {
      {stopped, 0x0010, 0},
      {running, 0x0011, 0},
      {animating, 0x0011, 1},
      {run_till_pc, 0x0011, 0},
      {animate_till_pc, 0x0011, 1},
      {run_till_clock, 0x0011, 0},
      {animate_till_clock, 0x0011, 1},
      {stepping_over, 0x0011, 0},
  };
  for (const auto& c : cases) {
    chip.pc = 0x0010;
    chip.software_clock = 0;
    // Both targets lie far beyond one step from pc 0010 and clock 0, so no state can end here.
    // What remains visible is the single step and whether that state redraws.
    app.target_pc = 0x2000;
    app.target_clock = 0x1000;
    app.run_state = c.state;
    app.forget();
    app.run_idle();
    EXPECT_EQ(chip.pc, c.pc_after) << int(c.state);
    EXPECT_EQ(app.redraws, c.redraws) << int(c.state);
    EXPECT_EQ(app.run_state, c.state);
  }
}

TEST_F(RunControl, TillPcComparesBeforeTheStep) {
  chip.pc = 0x0005;
  // The run starts on its own target. Since the comparison comes first, no instruction executes
  // and the clock stays at 0.
  app.start_till_pc(false, 0x0005);
  app.forget();
  app.run_idle();
  EXPECT_EQ(chip.pc, 0x0005);
  EXPECT_EQ(chip.software_clock, 0u);
  EXPECT_EQ(app.run_state, stopped);
  // The order counts: the text is set before the redraw, and the bell comes last.
  EXPECT_EQ(app.calls, (std::vector<std::string>{"text:READY", "redraw", "bell"}));

  app.start_till_pc(true, 0x0008);
  // From 0005 three NOPs lead to 0008; the fourth call only finds the target reached.
  EXPECT_EQ(idle_until_stopped(), 4);  // three steps, then the stop
  EXPECT_EQ(chip.pc, 0x0008);
}

TEST_F(RunControl, TillClockComparesAfterTheStep) {
  code(0, {0xA4, 0xA4, 0xA4});  // MUL AB, 4 cycles each
  // Target 5 falls inside the second instruction. The clock reads 4 after the first, which is
  // short of it, and 8 after the second, which ends the run past the target because an instruction
  // is never split.
  app.start_till_clock(false, 5);
  app.forget();
  app.run_idle();
  EXPECT_EQ(app.run_state, run_till_clock);
  app.run_idle();
  EXPECT_EQ(chip.software_clock, 8u);
  EXPECT_EQ(app.run_state, stopped);
  EXPECT_EQ(app.bells, 1);
  EXPECT_EQ(app.run_state_text, "READY");
}

// Step-over: a call or DJNZ met by step_once runs as one step until pc is
// behind it, then the saved state returns.
struct step_over_case {
  const char* name;
  std::vector<uint8_t> program;  // at 0x0100
  std::vector<uint8_t> subroutine;  // at 0x0200
  // The step option that makes this instruction run as one step.
  uint8_t options;
  // The address right behind the instruction, 0100 plus its length, and not the jump or call
  // destination.
  uint16_t pc_after;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
  // raw bytes.
  friend void PrintTo(const step_over_case& c, std::ostream* os) { *os << c.name; }
};

class StepOver : public EngineTest, public ::testing::WithParamInterface<step_over_case> {};

TEST_P(StepOver, RunsTheWholeInstructionWithoutRedrawing) {
  const auto& c = GetParam();
  uint16_t at = 0x0100;
  for (uint8_t b : c.program) chip.code.data[at++] = b;
  at = 0x0200;
  for (uint8_t b : c.subroutine) chip.code.data[at++] = b;
  chip.pc = 0x0100;
  // SP at 30 makes a call push its return address to 31 and 32, clear of the registers and of the
  // counter at 40.
  chip.write_direct(0x81, 0x30);
  chip.write_direct(0x40, 0x05);
  app.step_options = c.options;

  // This already executes the first instruction. If that leaves pc short of the target, the idle
  // calls below do the rest.
  app.command_trace();  // the stopped state is the one saved
  EXPECT_EQ(app.run_state, stepping_over);
  EXPECT_EQ(app.saved_run_state, stopped);
  EXPECT_EQ(app.target_pc, c.pc_after);
  app.forget();
  int idles = 0;
  // The bound turns a step that never ends into a failure and not a hang. It is ample, as a DJNZ
  // counter reaches zero in at most 256 passes.
  while (app.run_state == stepping_over && idles < 1000) {
    app.run_idle();
    ++idles;
  }
  EXPECT_EQ(app.run_state, stopped);
  EXPECT_EQ(chip.pc, c.pc_after);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"text:READY", "redraw"}));  // only at the end, no bell
}

// LCALL and the direct DJNZ are three bytes long and end at 0103; ACALL and the register DJNZ are
// two and end at 0102. The offsets FE and FD lead each DJNZ back to itself. The last argument
// turns the case name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Forms, StepOver,
    ::testing::Values(step_over_case{"Lcall", {0x12, 0x02, 0x00}, {0x00, 0x22}, step_over_calls, 0x0103},
                      step_over_case{"Acall", {0x51, 0x00}, {0x00, 0x22}, step_over_calls, 0x0102},
                      // MOV R7,#5 is set up below through the register itself.
                      step_over_case{"DjnzRegister", {0xDF, 0xFE}, {}, step_over_djnz, 0x0102},
                      step_over_case{"DjnzDirect", {0xD5, 0x40, 0xFD}, {}, step_over_djnz, 0x0103}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(RunControl, DjnzLoopsRunToTheirEnd) {
  code(0x0100, {0xDF, 0xFE, 0xD5, 0x40, 0xFD});  // DJNZ R7,$ ; DJNZ 40h,$
  // Direct address 07 is R7 while register bank 0 is selected.
  chip.write_direct(0x07, 3);
  chip.write_direct(0x40, 4);
  chip.pc = 0x0100;
  app.step_options = step_over_djnz;
  app.command_trace();
  while (app.run_state != stopped) app.run_idle();
  EXPECT_EQ(chip.read_direct(0x07), 0);
  // The first loop ends exactly on the second DJNZ, so the next trace needs no new pc.
  EXPECT_EQ(chip.pc, 0x0102);
  app.command_trace();
  while (app.run_state != stopped) app.run_idle();
  EXPECT_EQ(chip.read_direct(0x40), 0);
  EXPECT_EQ(chip.pc, 0x0105);
}

TEST_F(RunControl, WithoutTheOptionsCallsAndDjnzAreSingleSteps) {
  code(0x0100, {0x12, 0x02, 0x00});
  chip.pc = 0x0100;
  app.command_trace();
  EXPECT_EQ(app.run_state, stopped);
  // The single step executes only the LCALL itself, so pc is at the subroutine's first
  // instruction.
  EXPECT_EQ(chip.pc, 0x0200);
}

TEST_F(RunControl, StepOverReturnsToARunningState) {
  code(0x0000, {0x11, 0x10});  // ACALL 0010
  code(0x0010, {0x22});  // RET
  app.step_options = step_over_calls;
  app.run_state = running;
  // Idle executes the ACALL, then sees that pc is not behind it and switches to stepping over,
  // with running as the state to restore.
  app.run_idle();
  EXPECT_EQ(app.run_state, stepping_over);
  EXPECT_EQ(app.saved_run_state, running);
  app.run_idle();  // RET
  app.run_idle();  // pc at the target: back to running, text READY
  EXPECT_EQ(app.run_state, running);
  EXPECT_EQ(app.run_state_text, "READY");
}

TEST_F(RunControl, StepCommandStepsOverCallsAndTracesTheRest) {
  code(0x0100, {0x12, 0x02, 0x00, 0x00});  // LCALL 0200 ; NOP
  code(0x0200, {0x00, 0x22});  // NOP ; RET
  chip.pc = 0x0100;
  chip.write_direct(0x81, 0x30);
  // No step option is set in this test: the command steps over a call by itself, where Trace would
  // enter it.
  app.command_step();
  EXPECT_EQ(app.run_state, stepping_over);
  EXPECT_EQ(app.redraws, 0);
  // NOP, RET, and one more call that finds pc at 0103.
  EXPECT_EQ(idle_until_stopped(), 3);
  EXPECT_EQ(chip.pc, 0x0103);
  EXPECT_EQ(app.redraws, 1);
  app.refresh_run_state_text();
  EXPECT_EQ(app.run_state_text, "READY");

  app.forget();
  app.command_step();  // a NOP: like Trace
  EXPECT_EQ(chip.pc, 0x0104);
  EXPECT_EQ(app.run_state, stopped);
  EXPECT_EQ(app.redraws, 1);
}

TEST_F(RunControl, ProgramResetKeepsThePointTablesAndClearsStepOptions) {
  // MOV A,#12, executed once below so that pc and the clock have left 0 before the reset.
  code(0, {0x74, 0x12});
  chip.breakpoints.set(3, 0x1234);
  chip.watchpoints.arm(5, &chip.sfr, 0x90);
  chip.logpoints.arm(9, &chip.external_data, 0x0400);
  app.step_options = step_over_calls | step_over_djnz;
  app.run_state = running;
  app.run_idle();
  app.forget();
  app.command_program_reset();
  EXPECT_EQ(app.run_state, stopped);
  EXPECT_EQ(app.step_options, 0);
  EXPECT_EQ(chip.pc, 0x0000);
  EXPECT_EQ(chip.software_clock, 0u);
  // The reset clears code memory as well; 74 stood here before.
  EXPECT_EQ(chip.code.data[0], 0x00);
  EXPECT_TRUE(chip.breakpoints[3].hit(0x1234));
  EXPECT_EQ(chip.watchpoints[5].in_use(), 0xFF);
  EXPECT_EQ(chip.watchpoints[5].address, 0x90);
  EXPECT_EQ(chip.logpoints[9].address, 0x0400);
  EXPECT_EQ(app.redraws, 1);
}

TEST_F(RunControl, SetProgramcountTakesTheEnteredValue) {
  // The value waits in entered_pc until the dialog is accepted, and only then reaches the chip.
  app.entered_pc = 0x01A2;
  app.set_programcount_accepted();
  EXPECT_EQ(chip.pc, 0x01A2);
  EXPECT_EQ(app.redraws, 1);
}

TEST_F(RunControl, OptionTogglesShowTheirMessages) {
  app.toggle_step_over_calls();
  app.toggle_step_over_calls();
  app.toggle_step_over_djnz();
  // Calls were switched on and off again and DJNZ only on, so exactly one bit is left: the toggles
  // do not disturb each other.
  EXPECT_EQ(app.step_options, step_over_djnz);
  app.toggle_step_over_djnz();
  EXPECT_EQ(app.step_options, 0);
  EXPECT_EQ(app.calls,
            (std::vector<std::string>{"warning:Procedures will be executed", "warning:Procedure will not be executed",
                                      "warning:DJNZ will be executed", "warning:DJNZ will not be executed"}));
}
