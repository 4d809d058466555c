// Run control: the idle step, step_once with its step-over decisions and the
// run-control commands.
#include "engine/debugger_engine.h"

// Sets the return point just past the instruction and remembers the state to go back to, which
// end_idle_slice restores on arrival. A 3-byte call at 0x0100 gives target_pc 0x0103; the cast
// wraps at the top of the 16-bit code space.
void debugger_engine::enter_stepping_over(uint8_t length) {
  saved_run_state = run_state;
  run_state = stepping_over;
  target_pc = static_cast<uint16_t>(chip_.pc + length);
}

// Runs a single step with no targets set, then puts the previous ones back, so a manual step is
// not governed by a pending run's goal.
void debugger_engine::step_once() {
  const run_targets saved = targets;
  targets = run_targets{};
  run_one_step();
  targets = saved;
  ui_set_position(chip_.software_clock, chip_.pc);
}

// One slice of a run: the state is translated into targets, run_one_step does the work and
// end_idle_slice decides what follows. Targets are cleared again afterwards so that none carries
// over into a later step.
void debugger_engine::run_idle() {
  if (run_state == stopped) return;
  // Each run state is a set of targets of the one loop.
  targets = run_targets{};
  switch (run_state) {
    case animate_till_pc:
    case run_till_pc:
    case stepping_over:
      targets.till_pc = true;
      targets.pc = target_pc;
      break;
    case animate_till_clock:
    case run_till_clock:
      targets.till_clock = true;
      targets.clock = target_clock;
      break;
    case stepping_line:
      targets.lines = 1;
      targets.lines_over = line_step_over;
      break;
    default: break;
  }
  // Both are taken before the step, since run_state and the clock may differ after it and
  // end_idle_slice needs the values the slice began with.
  const uint8_t state = run_state;
  const uint32_t clock_before = chip_.software_clock;
  const run_result r = run_one_step();
  targets = run_targets{};
  if (r.steps != 0) ui_set_position(chip_.software_clock, chip_.pc);
  end_idle_slice(state, clock_before, r.end);
}

void debugger_engine::decide_step_over() {
  // While a step-over is under way, a nested call must not start another: it would overwrite
  // target_pc and save stepping_over as the state to return to.
  if ((step_options & step_over_calls) && run_state != stepping_over) {
    const uint8_t opcode = chip_.code.byte_at(chip_.pc);
    if (is_call(opcode)) enter_stepping_over(static_cast<uint8_t>(instruction_info[opcode].length));
  }
  // run_state is read again here, as the call test above may just have changed it. For a DJNZ the
  // target is the instruction after it, so the loop runs until it falls through.
  if ((step_options & step_over_djnz) && run_state != stepping_over) {
    const uint8_t opcode = chip_.code.byte_at(chip_.pc);
    if (is_djnz(opcode)) enter_stepping_over(static_cast<uint8_t>(instruction_info[opcode].length));
  }
}

// Turns the reason a slice ended into the next run state. A finished step-over resumes the state
// saved before it, without a bell, while reaching a requested address or clock stops the run and
// rings.
void debugger_engine::end_idle_slice(uint8_t state, uint32_t clock_before, run_end end) {
  auto ready = [this](bool bell) {
    ui_set_run_state_text("READY");
    ui_redraw_desktop();
    if (bell) ui_bell();
  };
  switch (end) {
    case run_end::pc:
      if (state == stepping_over) {
        run_state = saved_run_state;
        ready(false);
      } else {
        run_state = stopped;
        ready(true);
      }
      break;
    case run_end::clock:
      run_state = stopped;
      ready(true);
      break;
    case run_end::stopped:
      // The till-clock test follows the step's stop checks: a stop in the
      // step that reaches the clock ends the run twice.
      if ((state == animate_till_clock || state == run_till_clock) &&
          clock_reached(clock_before, chip_.software_clock, target_clock))
        ready(true);
      break;
    case run_end::line:
      // Tests the current state, not the one the slice began with, so a state changed during the
      // step is left alone.
      if (run_state == stepping_line) {
        run_state = stopped;
        ready(false);
      }
      break;
    default: break;
  }
  // The animated states redraw the desktop after each slice; the plain running ones get just the
  // position update from run_idle.
  if (run_state == animating || run_state == animate_till_pc || run_state == animate_till_clock) ui_redraw_desktop();
}

void debugger_engine::refresh_run_state_text() {
  switch (run_state) {
    case stopped: ui_set_run_state_text("READY"); break;
    // The text stays as it was during a step-over, which is a passing state.
    case stepping_over: break;
    default: ui_set_run_state_text("RUNNING"); break;
  }
}

// Works as a toggle: given while running it stops, and from any other state, a step-over included,
// it switches to running.
void debugger_engine::command_run() {
  run_state = run_state == running ? stopped : running;
  ui_redraw_desktop();
}

void debugger_engine::command_animate() { run_state = run_state == animating ? stopped : animating; }

// Stopping first drops whatever run was in progress, so exactly one step is asked for and the
// program then rests.
void debugger_engine::command_trace() {
  run_state = stopped;
  step_once();
  ui_redraw_desktop();
}

// At a call, this takes the first step itself and leaves the rest of the subroutine to run_idle,
// which goes on until target_pc. Any other instruction is a plain trace.
void debugger_engine::command_step() {
  const uint8_t opcode = chip_.code.byte_at(chip_.pc);
  if (is_call(opcode)) {
    // Repeated during a step-over, the command keeps the state saved first. Saving stepping_over
    // itself would make end_idle_slice return to it and never leave it.
    if (saved_run_state != stepping_over) saved_run_state = run_state;
    run_state = stepping_over;
    // Must be worked out before step_once moves the pc into the subroutine.
    target_pc = static_cast<uint16_t>(chip_.pc + instruction_info[opcode].length);
    step_once();  // the end of the step-over redraws
  } else {
    command_trace();
  }
}

// Also switches off both step-over options, as they are bits of step_options.
void debugger_engine::command_program_reset() {
  run_state = stopped;
  step_options = 0;
  chip_.reset();
  ui_set_position(chip_.software_clock, chip_.pc);
  ui_redraw_desktop();
}

void debugger_engine::command_stop() {
  run_state = stopped;
  ui_redraw_desktop();
}

// Changes the pc alone; run_state is untouched, so an active run carries on from the entered
// address.
void debugger_engine::set_programcount_accepted() {
  chip_.pc = entered_pc;
  ui_redraw_desktop();
}

void debugger_engine::toggle_step_over_calls() {
  if (step_options & step_over_calls) {
    // Clears this one bit and keeps the other option; the cast narrows the int that ~ yields.
    step_options &= static_cast<uint8_t>(~step_over_calls);
    ui_warning("Procedure will not be executed");
  } else {
    step_options |= step_over_calls;
    ui_warning("Procedures will be executed");
  }
}

void debugger_engine::toggle_step_over_djnz() {
  if (step_options & step_over_djnz) {
    step_options &= static_cast<uint8_t>(~step_over_djnz);
    ui_warning("DJNZ will not be executed");
  } else {
    step_options |= step_over_djnz;
    ui_warning("DJNZ will be executed");
  }
}

void debugger_engine::toggle_stop_at_nop() {
  stop_at_nop = !stop_at_nop;
  ui_warning(stop_at_nop ? "Stop at NOP switched on" : "Stop at NOP switched off");
}

void debugger_engine::toggle_stop_at_stack_overflow() {
  stop_at_stack_overflow = !stop_at_stack_overflow;
  ui_warning(stop_at_stack_overflow ? "Stop at stack overflow switched on" : "Stop at stack overflow switched off");
}

// Notes the line the step starts from, for line_step_done to compare with. Outside every line,
// line_step_from_line is false and the zeros in file and line mean nothing.
void debugger_engine::begin_line_step(bool over) {
  const line_entry* from = symbols.table.line_covering(chip_.pc);
  line_step_from_line = from != nullptr;
  line_step_file = from != nullptr ? from->file : 0;
  line_step_line = from != nullptr ? from->line : 0;
  line_step_depth = 0;
  line_step_over = over;
}

// Can be true only where the pc is at the first address of a line, so stopping in mid-line is
// ruled out.
bool debugger_engine::line_step_done() const {
  const line_entry* here = symbols.table.line_starting_at(chip_.pc);
  if (here == nullptr) return false;
  if (line_step_from_line && here->file == line_step_file && here->line == line_step_line) return false;
  // Deeper than the start, a call (or an interrupt) entered on the way is
  // still running. A step that started outside every line (start-up code)
  // ends on the first line it reaches.
  return !line_step_over || !line_step_from_line || line_step_depth <= 0;
}

void debugger_engine::command_step_line(bool over) {
  // With no lines loaded, line_step_done could never become true and the step would have no line
  // to end on.
  if (!symbols.table.has_lines()) {
    ui_warning("No source lines are loaded");
    return;
  }
  begin_line_step(over);
  run_state = stepping_line;
  ui_redraw_desktop();
}

// Only sets the goal and the state; run_idle does the stepping, and end_idle_slice stops and rings
// once the address is reached.
void debugger_engine::start_till_pc(bool animate, uint16_t target) {
  target_pc = target;
  run_state = animate ? animate_till_pc : run_till_pc;
  ui_redraw_desktop();
}

// Takes a clock value to reach, not a number of cycles to add: target is stored as given and
// compared with software_clock.
void debugger_engine::start_till_clock(bool animate, uint32_t target) {
  target_clock = target;
  run_state = animate ? animate_till_clock : run_till_clock;
  ui_redraw_desktop();
}

// Returns whether the command belongs to run control; false leaves it to the caller.
bool debugger_engine::handle_command(uint16_t c) {
  switch (c) {
    case command::run: command_run(); return true;
    case command::trace: command_trace(); return true;
    case command::step: command_step(); return true;
    case command::animate: command_animate(); return true;
    case command::program_reset: command_program_reset(); return true;
    case command::stop: command_stop(); return true;
    case command::toggle_step_over_calls: toggle_step_over_calls(); return true;
    case command::step_line_into:
    case command::step_line_over: command_step_line(c == command::step_line_over); return true;
    case command::toggle_step_over_djnz: toggle_step_over_djnz(); return true;
    case command::stop_at_nop: toggle_stop_at_nop(); return true;
    case command::stop_at_stack_overflow: toggle_stop_at_stack_overflow(); return true;
    case command::breakpoint_delete_all: chip_.breakpoints.release_all(); return true;
    case command::watchpoint_delete_all: chip_.watchpoints.release_all(); return true;
    case command::logpoint_delete_all: chip_.logpoints.release_all(); return true;
    case command::breakpoint_report:
    case command::watchpoint_report:
    case command::report_223:
    case command::nop_report:
    case command::stack_report: return true;  // only the run-state text is refreshed
    default: return false;
  }
}
