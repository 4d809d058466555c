// Stop conditions and logpoints: texts, order and reports.
#include "tests/engine/engine_fixture.h"

using StopConditions = EngineTest;

TEST_F(StopConditions, BreakpointStopsBeforeItsInstruction) {
  chip.breakpoints.set(0, 0x0003);
  app.command_run();
  // Drops what command_run itself recorded, so that the list compared below holds the stop's calls
  // alone.
  app.forget();
  idle_until_stopped();
  EXPECT_EQ(chip.pc, 0x0003);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"text:BREAKPOINT", "redraw", "bell",
                                                 "warning:Breakpoint Detection\nAt address 0003 hex", "command:221"}));
  // The report command refreshes the text; F9 on the breakpoint runs on.
  EXPECT_TRUE(app.handle_command(command::breakpoint_report));
  app.refresh_run_state_text();
  EXPECT_EQ(app.run_state_text, "READY");
  // The PC is compared after a step, not before it: this step leaves 0003 for 0004, which no
  // record holds, so the run is not caught again where it stands.
  app.command_run();
  app.run_idle();
  EXPECT_EQ(chip.pc, 0x0004);
  EXPECT_EQ(app.run_state, running);
}

TEST_F(StopConditions, BreakpointsActAfterTraceAndTwoRecordsGiveTwoReports) {
  chip.breakpoints.set(2, 0x0001);
  chip.breakpoints.set(7, 0x0001);
  // One traced step over the NOP at 0000 brings the PC to 0001, where records 2 and 7 both match.
  // Each sends its own report command; the first match does not end the search.
  app.command_trace();
  int reports = 0;
  for (const auto& c : app.calls) reports += c == "command:221";
  EXPECT_EQ(reports, 2);
}

TEST_F(StopConditions, BreakpointAndWatchpointInOneStepReportBreakpointFirst) {
  // The instruction is three bytes long, so the one step both changes 30h from 00 to 05 and brings
  // the PC to the breakpoint at 0003.
  code(0, {0x75, 0x30, 0x05});  // MOV 30h,#5
  chip.breakpoints.set(0, 0x0003);
  chip.watchpoints.arm(1, &chip.internal_data, 0x30);
  app.command_run();
  app.forget();
  app.run_idle();
  EXPECT_EQ(app.calls, (std::vector<std::string>{
                           "text:BREAKPOINT", "redraw", "bell", "warning:Breakpoint Detection\nAt address 0003 hex",
                           "command:221", "text:WATCHPOINT", "redraw", "bell",
                           "warning:Watchpoint Detection\nInternal Data at 0030 hex", "command:222"}));
}

TEST_F(StopConditions, WatchpointIgnoresAStoreOfTheSameValue) {
  code(0, {0x75, 0x30, 0x05, 0x75, 0x30, 0x06});
  // The byte holds 05 before the watchpoint is armed. The first MOV writes 05 over it, which is no
  // change, and the run goes on; the second writes 06 and stops it. What counts is the value, not
  // the write.
  chip.write_direct(0x30, 0x05);
  chip.watchpoints.arm(0, &chip.internal_data, 0x30);
  app.command_run();
  app.run_idle();
  EXPECT_EQ(app.run_state, running);
  app.run_idle();
  EXPECT_EQ(app.run_state, stopped);
  EXPECT_EQ(app.run_state_text, "WATCHPOINT");
}

TEST_F(StopConditions, WatchpointMessagesBySpace) {
  struct case_ {
    int record;
    DATA_MEM* space;
    uint16_t address;
    const char* message;
  };
  const case_ cases[] = {
      {3, &chip.internal_data, 0x0030, "Watchpoint Detection\nInternal Data at 0030 hex"},
      {4, &chip.sfr, 0x0090, "Watchpoint Detection\nSFR Data at address 0090 hex"},
      {11, &chip.external_data, 0x1234, "Watchpoint Detection\nExternal Data at address 1234 hex"},
      {12, &chip.code, 0x0400, "Watchpoint Detection\nCode memory at address 0400 hex"},
  };
  for (const auto& c : cases) {
    chip.watchpoints.arm(c.record, c.space, c.address);
    // XOR with a nonzero value changes the byte whatever it held, so the case needs no known start
    // value.
    c.space->byte_at(c.address) ^= 0x5A;  // as a peripheral or the user would
    // The case before left the engine stopped. No instruction runs here: the check is called
    // directly on the changed byte.
    app.run_state = running;
    app.forget();
    app.check_stop_conditions();
    ASSERT_EQ(app.calls.size(), 5u);
    EXPECT_EQ(app.calls[3], std::string("warning:") + c.message);
    // Without this the record would stay armed while the later cases count their five calls.
    chip.watchpoints.disarm(c.record);
  }
}

TEST_F(StopConditions, StackOverflowStopsAndSuppressesTheNopCheck) {
  // SP at 7F does not stop the run yet; the PUSH takes it to 80 and does. The PC is then 0005, at
  // a NOP that would stop the run as well, but only the stack report may appear.
  code(0, {0x75, 0x81, 0x7F, 0xC0, 0xE0});  // MOV SP,#7F ; PUSH ACC ; then NOP
  app.stop_at_stack_overflow = true;
  app.stop_at_nop = true;
  app.command_run();
  app.run_idle();
  EXPECT_EQ(app.run_state, running);
  app.forget();
  app.run_idle();
  EXPECT_EQ(chip.read_direct(0x81), 0x80);
  EXPECT_EQ(app.calls,
            (std::vector<std::string>{"text:STACK !!", "redraw", "bell",
                                      "warning:Stack overflow detected\nAt address 0005 hex", "command:225"}));
}

TEST_F(StopConditions, NopStopsARunBeforeTheNopButNotATrace) {
  code(0, {0x74, 0x01});  // MOV A,#1 ; then NOP
  app.stop_at_nop = true;
  app.command_trace();
  EXPECT_EQ(app.bells, 0);
  // Back to the start, so that the run repeats the very step just traced: the MOV, with the NOP at
  // 0002 next. The trace rang no bell there, while the run stops.
  chip.pc = 0;
  app.command_run();
  app.forget();
  app.run_idle();
  EXPECT_EQ(chip.pc, 0x0002);
  EXPECT_EQ(app.calls,
            (std::vector<std::string>{"text:NOP !!!", "redraw", "bell",
                                      "warning:NOP instruction Detection\nAt address 0002 hex", "command:224"}));
}

TEST_F(StopConditions, FlagsOffCheckNothing) {
  // With the flags on, either condition would stop this run: SP is past the 80 that counts as
  // overflow, and the instruction after the MOV is a NOP.
  code(0, {0x75, 0x81, 0x90});  // SP = 90, then NOP
  app.command_run();
  app.run_idle();
  app.run_idle();
  EXPECT_EQ(app.run_state, running);
  EXPECT_EQ(app.bells, 0);
}

TEST_F(StopConditions, LogpointsWriteALinePerSpaceAndTheRunGoesOn) {
  const std::string log = temp_file(".out");
  chip.event_manager.set_output(log.c_str());
  chip.logpoints.arm(1, &chip.internal_data, 0x0031);
  chip.logpoints.arm(4, &chip.sfr, 0x0090);
  chip.logpoints.arm(5, &chip.sfr, 0x0123);  // beyond the name table: lands on P0
  chip.logpoints.arm(8, &chip.external_data, 0x0456);
  chip.logpoints.arm(15, &chip.code, 0x0789);
  // MOV 31h,#AA ; MOV P1,#12 ; MOV P0,#34 ; MOV DPTR,#0456 ; MOV A,#77 ; MOVX @DPTR,A
  code(0, {0x75, 0x31, 0xAA, 0x75, 0x90, 0x12, 0x75, 0x80, 0x34, 0x90, 0x04, 0x56, 0x74, 0x77, 0xF0});
  app.command_run();
  app.forget();
  // One instruction for each call. The log's first column is the software clock in hex after the
  // step: three MOVs of 2 cycles give 6, MOV DPTR 2, MOV A 1 and MOVX 2 make 0B.
  for (int i = 0; i < 6; ++i) app.run_idle();
  chip.code.data[0x0789] = 0x99;  // code memory changes only by the user
  // Runs the NOP at 000F. The code byte changed between steps is noticed by the check after this
  // one, hence the clock of 0C in its line.
  app.run_idle();
  EXPECT_EQ(app.run_state, running);
  EXPECT_EQ(app.run_state_text, "LOGGING");
  EXPECT_EQ(app.bells, 0);
  EXPECT_EQ(app.redraws, 0);
  EXPECT_EQ(read(log),
            "00000002   Internal Data address 0031 hex has been changed from 00 to AA\n"
            "00000004   SFR P1 has been changed from FF to 12\n"
            "00000006   SFR 0123 has been changed from FF to 34\n"
            "0000000B   SFR P1 has been changed from 12 to 56\n"  // MOVX @DPTR drives P1 with DPL
            "0000000B   External Data address 0456  has been changed from 00 to 77\n"
            "0000000C   Code memory Data address 0789  has been changed from 00 to 99\n");
  // Five records are armed but six reports are due, since P1 changes twice: by the MOV and by the
  // MOVX. Logpoints share command 222 with the watchpoints, yet neither ring the bell nor stop the
  // run.
  int reports = 0;
  for (const auto& c : app.calls) reports += c == "command:222";
  EXPECT_EQ(reports, 6);
}

TEST_F(StopConditions, TwoLogpointsChangedInOneStepWriteInRecordOrder) {
  const std::string log = temp_file(".out");
  chip.event_manager.set_output(log.c_str());
  // Record 6 is armed before record 0, so the order in the log can only come from the record
  // numbers, not from the order of arming.
  chip.logpoints.arm(6, &chip.sfr, 0x0090);
  chip.logpoints.arm(0, &chip.internal_data, 0x0000);  // R0
  code(0, {0x85, 0xE0, 0x90});  // MOV P1,ACC: P1 FF -> 00
  // Changed after arming and before the step, so the one check after the MOV finds both bytes
  // different and gives both lines the same clock, 2.
  chip.internal_data.data[0] = 0x10;  // as the user would, before the step
  app.command_run();
  app.run_idle();
  EXPECT_EQ(read(log),
            "00000002   Internal Data address 0000 hex has been changed from 00 to 10\n"
            "00000002   SFR P1 has been changed from FF to 00\n");
}

TEST_F(StopConditions, BreakpointToggleSetsTheFirstFreeRecordAndClearsEveryOneAtItsAddress) {
  chip.breakpoints.set(0, 0x0100);
  // Record 0 is taken, so the new address goes into record 1.
  app.toggle_breakpoint(0x0200);
  EXPECT_TRUE(chip.breakpoints[1].hit(0x0200));
  chip.breakpoints.set(5, 0x0100);  // a second record at the same address
  // The address is in use, so the toggle clears instead of setting: records 0 and 5 both go, and
  // record 1 with its other address stays.
  app.toggle_breakpoint(0x0100);
  EXPECT_EQ(chip.breakpoints[0].in_use(), 0);
  EXPECT_EQ(chip.breakpoints[5].in_use(), 0);
  EXPECT_TRUE(chip.breakpoints[1].hit(0x0200));
  EXPECT_TRUE(app.calls.empty());

  // The extreme case of duplicates: every record holds 0300, and one toggle must free them all.
  for (int i = 0; i < kPointCount; ++i) chip.breakpoints.set(i, 0x0300);
  app.toggle_breakpoint(0x0300);  // all cleared again
  for (auto& b : chip.breakpoints) EXPECT_EQ(b.in_use(), 0);
  // Fills every record with a different address, 0000 upwards. 4000 is in none of them, so there
  // is nothing to clear and no free record to set.
  for (int i = 0; i < kPointCount; ++i) chip.breakpoints.set(i, static_cast<uint16_t>(i));
  app.toggle_breakpoint(0x4000);  // no room: said, nothing changed
  EXPECT_EQ(app.calls, std::vector<std::string>{"error:All 16 breakpoints are in use"});
  for (int i = 0; i < kPointCount; ++i) EXPECT_TRUE(chip.breakpoints[i].hit(static_cast<uint16_t>(i)));
}
