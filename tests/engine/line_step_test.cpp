// Source-line steps by call depth, and the run loop's own ends: the
// till-clock target across the clock's wrap, a line step with no line to
// reach, watchers in their order.
#include "tests/engine/engine_fixture.h"

namespace {

class LineSteps : public EngineTest {
 protected:
  // Lines of a one-file program, by their first addresses.
  void lines(std::initializer_list<std::pair<uint32_t, uint16_t>> starts) {
    const uint16_t f = *app.symbols.table.add_file("t.asm", "");
    for (const auto& [line, address] : starts) app.symbols.table.add_line(f, line, address);
    app.symbols.table.finish();
  }
  // The interactive step from `pc` to its end; the idle calls it took.
  int step_line(uint16_t pc, bool over) {
    chip.pc = pc;
    app.command_step_line(over);
    return idle_until_stopped(1000);
  }
};

// A step over a line ends on another line at the same or a lower call
// depth. SP arithmetic, PUSH and POP change no depth; calls, returns and an
// interrupt entry do.
TEST_F(LineSteps, OverEndsOnTheNextLineAtTheSameDepth) {
  // 0000 mov sp,#60    line 1
  // 0003 push acc      line 2
  // 0005 nop           line 3
  // 0006 pop acc       line 4
  // 0008 lcall 0020    line 5
  // 000B sjmp 000B     line 6
  // 0020 nop           line 20 (the subroutine)
  // 0021 ret           line 21
  code(0x0000, {0x75, 0x81, 0x60, 0xC0, 0xE0, 0x00, 0xD0, 0xE0, 0x12, 0x00, 0x20, 0x80, 0xFE});
  code(0x0020, {0x00, 0x22});
  lines({{1, 0x0000}, {2, 0x0003}, {3, 0x0005}, {4, 0x0006}, {5, 0x0008}, {6, 0x000B}, {20, 0x0020}, {21, 0x0021}});
  struct case_ {
    uint16_t from;
    bool over;
    uint16_t to;
    int steps;
  };
  const case_ cases[] = {
      {0x0000, true, 0x0003, 1},  // mov sp: the stack moved, the depth did not
      {0x0003, true, 0x0005, 1},  // push: the same
      {0x0006, true, 0x0008, 1},  // pop, with SP below where the push left it
      {0x0008, true, 0x000B, 3},  // the call runs inside the step
      {0x0008, false, 0x0020, 1},  // into it
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.from);
    chip.write_direct(0x81, 0x07);
    EXPECT_EQ(step_line(c.from, c.over), c.steps);
    EXPECT_EQ(chip.pc, c.to);
    EXPECT_EQ(app.run_state, stopped);
  }
  // Into the subroutine, then over its lines: the return ends the step at
  // the lower depth.
  chip.write_direct(0x81, 0x07);
  step_line(0x0008, false);
  step_line(0x0020, true);
  EXPECT_EQ(chip.pc, 0x0021);
  step_line(0x0021, true);
  EXPECT_EQ(chip.pc, 0x000B);
}

// A recursive call meets the line the step started on, and others, deeper
// down; the step ends only back at its own depth.
TEST_F(LineSteps, OverARecursiveCallEndsAtTheCallersDepth) {
  // 0000 mov r7,#3      line 1
  // 0002 lcall 0010     line 2
  // 0005 sjmp 0005      line 3
  // 0010 djnz r7,0013   line 10
  // 0012 ret            line 11
  // 0013 lcall 0010     line 12 (the recursion)
  // 0016 ret            line 13
  code(0x0000, {0x7F, 0x03, 0x12, 0x00, 0x10, 0x80, 0xFE});
  code(0x0010, {0xDF, 0x01, 0x22, 0x12, 0x00, 0x10, 0x22});
  lines({{1, 0x0000}, {2, 0x0002}, {3, 0x0005}, {10, 0x0010}, {11, 0x0012}, {12, 0x0013}, {13, 0x0016}});
  chip.write_direct(0x81, 0x30);
  // The outermost frame on its recursive call: r7 is 2, two levels follow.
  chip.pc = 0x0000;
  app.target_pc = 0x0013;
  app.run_state = run_till_pc;
  idle_until_stopped(100);
  ASSERT_EQ(chip.pc, 0x0013);
  const uint8_t sp = chip.read_direct(0x81);
  step_line(0x0013, true);
  EXPECT_EQ(chip.pc, 0x0016);
  EXPECT_EQ(chip.read_direct(0x81), sp);
  EXPECT_EQ(chip.read_direct(0x07), 0x00);  // both deeper levels ran
  step_line(0x0016, true);
  EXPECT_EQ(chip.pc, 0x0005);
}

// An interrupt that arrives in the middle of a line runs inside a step over
// it; a step into stops on the handler's first line.
TEST_F(LineSteps, AnInterruptArrivingMidLine) {
  // 0000 ljmp 0030
  // 0003 nop            line 20 (external interrupt 0)
  // 0004 reti           line 21
  // 0030 mov ie,#81     line 1
  // 0033 mov tcon,#03   line 2: IE0 with IT0, the entry follows this instruction
  // 0036 nop, nop       ... still line 2
  // 0038 sjmp 0038      line 3
  code(0x0000, {0x02, 0x00, 0x30, 0x00, 0x32});
  code(0x0030, {0x75, 0xA8, 0x81, 0x75, 0x88, 0x03, 0x00, 0x00, 0x80, 0xFE});
  lines({{20, 0x0003}, {21, 0x0004}, {1, 0x0030}, {2, 0x0033}, {3, 0x0038}});
  for (const bool over : {true, false}) {
    SCOPED_TRACE(over);
    chip.reset();
    code(0x0000, {0x02, 0x00, 0x30, 0x00, 0x32});
    code(0x0030, {0x75, 0xA8, 0x81, 0x75, 0x88, 0x03, 0x00, 0x00, 0x80, 0xFE});
    step_line(0x0030, true);
    ASSERT_EQ(chip.pc, 0x0033);
    step_line(0x0033, over);
    EXPECT_EQ(chip.pc, over ? 0x0038 : 0x0003);
  }
}

// A batch line step with a limit of its own ends with run_end::no_line when
// no other line comes.
TEST_F(LineSteps, AStepWithNoLineToReachEndsAtItsLimit) {
  code(0x0000, {0x80, 0xFE});  // sjmp 0000, all one line
  lines({{1, 0x0000}});
  app.run_state = running;
  app.targets.lines = 1;
  app.targets.steps_per_line = 500;
  app.begin_line_step(true);
  const run_result r = app.run_slice(UINT64_MAX);
  EXPECT_EQ(r.end, run_end::no_line);
  EXPECT_EQ(r.steps, 500u);
}

using RunLoop = EngineTest;

// The interactive till-clock run compares as the batch one does: a target
// that the clock steps over while it wraps past FFFFFFFF is reached.
TEST_F(RunLoop, TillClockAcrossTheWrap) {
  for (uint32_t i = 0; i < 0x100; ++i) chip.code.data[i] = 0xA4;  // MUL AB, four cycles
  struct case_ {
    uint32_t start, target;
    int idle_calls;
  };
  const case_ cases[] = {
      {0xFFFFFFF0u, 0xFFFFFFFFu, 4},  // FC to 00 passes FF
      {0xFFFFFFF0u, 0xFFFFFFF8u, 2},
      {0x00000010u, 0x00000004u, 1},  // behind the clock: the first step ends it
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.target);
    chip.pc = 0;
    chip.software_clock = c.start;
    app.forget();
    app.start_till_clock(false, c.target);
    EXPECT_EQ(idle_until_stopped(100), c.idle_calls);
    EXPECT_EQ(app.run_state_text, "READY");
    EXPECT_EQ(app.bells, 1);
  }
}

// Watchers are told in their order after the chip's step and before the
// stop checks; one whose done() says so ends the slice.
TEST_F(RunLoop, WatchersInTheirOrderAndDone) {
  struct recorder {
    std::vector<std::string>& log;
    std::string name;
    int after = 0;
    int done_after = -1;
    void before_step() { log.push_back(name + " before"); }
    void after_step() {
      ++after;
      log.push_back(name + " after");
    }
    bool done() const { return after == done_after; }
  };
  struct only_after {
    std::vector<std::string>& log;
    void after_step() { log.push_back("plain after"); }
  };
  std::vector<std::string> log;
  recorder a{log, "a"};
  recorder b{log, "b", 0, 2};
  only_after c{log};
  app.run_state = running;
  const run_result r = app.run_slice(10, a, b, c);
  EXPECT_EQ(r.end, run_end::watcher);
  EXPECT_EQ(r.steps, 2u);
  const std::vector<std::string> one = {"a before", "b before", "a after", "b after", "plain after"};
  std::vector<std::string> both = one;
  both.insert(both.end(), one.begin(), one.end());
  EXPECT_EQ(log, both);
}

}  // namespace
