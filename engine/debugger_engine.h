// The debugger's logic without a screen: the file selections, run control,
// the stop checks, environment files and the file selection actions.
//
// The interactive application derives from this class beside the framework's
// application and implements the ui_ hooks with windows and message boxes;
// the batch mode implements them with plain output, the tests record them.
#pragma once

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/chip.h"
#include "engine/file_check.h"
#include "engine/armed_points.h"
#include "engine/program_symbols.h"
#include "engine/run_slice.h"
#include "engine/run_state.h"

// A file name's room: at most 255 characters and the zero, as the core and
// the environment files hold them; a longer name is refused where it enters.
inline constexpr int kNameFieldSize = kFileNameSize;

// Copies `name` into a name field. Returns false, and changes nothing, when
// the name does not fit.
bool copy_name(char (&field)[kNameFieldSize], const char* name);

// "SC=%08lX  PC=%04X" into `out`, which holds kPositionTextSize characters.
inline constexpr int kPositionTextSize = 21;
void format_position(char* out, uint32_t software_clock, uint16_t pc);

// What the file selection commands select.
enum class file_kind : uint8_t { hex, input, log, environment };

class debugger_engine {
 public:
  // Fields of the application, in this order.
  uint16_t exit_options = 0;
  char scratch_name[kNameFieldSize] = {};
  char env_name[kNameFieldSize] = {};
  char hex_name[kNameFieldSize] = {};
  char input_name[kNameFieldSize] = {};
  char log_name[kNameFieldSize] = {};
  uint8_t run_state = stopped;
  // Step tests it before any step-over has stored into it; starting as
  // stopped (not stepping_over) lets the first Step on a call save the
  // state in force.
  uint8_t saved_run_state = stopped;
  uint8_t step_options = 0;
  bool stop_at_nop = false;
  bool stop_at_stack_overflow = false;
  uint16_t target_pc = 0;
  uint16_t entered_pc = 0;
  uint32_t target_clock = 0;

  // The firmware's names and source lines, reloaded with every program.
  program_symbols symbols;
  // A source-line step: the line it started on and the call depth, counted
  // from the step's start by the calls and returns executed since.
  bool line_step_from_line = false;  // false: it started outside every line
  uint16_t line_step_file = 0;
  uint32_t line_step_line = 0;
  int32_t line_step_depth = 0;
  bool line_step_over = false;

  // What ends a slice of the run besides its budget and the stop checks
  // (set by the batch run; the interactive idle derives them from
  // run_state), and the flag that interrupts it (null: none).
  run_targets targets;
  const volatile std::sig_atomic_t* interrupt_flag = nullptr;

  explicit debugger_engine(chip_type& chip) : chip_(chip) {}
  debugger_engine(const debugger_engine&) = delete;
  debugger_engine& operator=(const debugger_engine&) = delete;
  virtual ~debugger_engine() = default;

  chip_type& chip() { return chip_; }

  // --- The user interface, as the engine sees it. ---
  virtual void ui_warning(const char* text) = 0;  // warning box with OK, waits until closed
  virtual void ui_error(const char* text) = 0;  // error box with OK, waits until closed
  virtual void ui_bell() = 0;  // BEL to the console
  virtual void ui_redraw_desktop() = 0;
  virtual void ui_set_run_state_text(const char* text) = 0;
  // The bottom-row position field; the numbers are formatted by the view
  // (format_position) so that a run formats nothing per step.
  virtual void ui_set_position(uint32_t software_clock, uint16_t pc) = 0;
  virtual void ui_put_command(uint16_t command) = 0;  // into the event queue
  virtual void ui_switch_video_mode() = 0;  // option -8
  virtual void ui_load_desktop() = 0;  // option -d
  // Symbol files of a program load that could not be read or had malformed
  // records, one line each; called only when there are some.
  virtual void ui_symbol_problems(const std::vector<std::string>& lines) {}
  // Files that were refused, one line each (file and reason); called only
  // when there are some.
  virtual void ui_file_problems(const std::vector<std::string>& lines) {}

  // --- Run control. ---
  // The run-state part of the application's idle: the state's targets, a
  // slice of one step, and what the state does when a target is met.
  void run_idle();
  // One step of the run loop whatever the state, and the position field.
  void step_once();

  // The one run loop: up to `budget` steps, each the step-over decision, the
  // chip's step, the watchers' after_step in order and the stop checks.
  // Before a step: the interrupt flag, the PC target, the budget; after it:
  // a stop condition, a watcher's done(), the line steps, the clock target.
  template <class... Watchers>
  run_result run_slice(uint64_t budget, Watchers&... watchers) {
    if constexpr (sizeof...(Watchers) == 0) {
      if (plain_slice()) return run_plain_slice(budget);
    }
    return targets.any() ? slice<true, false>(budget, watchers...) : slice<false, false>(budget, watchers...);
  }

  // The run-control commands. handle_command performs the commands of the
  // engine's own (run control, stop flags, point tables, reports 221..225)
  // and returns whether it knew the command; the caller then refreshes the
  // run-state text, as after every command of the table.
  bool handle_command(uint16_t command);
  void refresh_run_state_text();

  void command_run();
  void command_animate();
  void command_trace();
  void command_step();
  void command_program_reset();
  void command_stop();
  // Set Programcount after the dialog closed with OK: pc := entered_pc.
  void set_programcount_accepted();
  void toggle_step_over_calls();
  void toggle_step_over_djnz();
  void toggle_stop_at_nop();
  void toggle_stop_at_stack_overflow();
  // Source-line steps: run until the program counter reaches the first
  // address of another source line (over: at the call depth the step started
  // at or a lower one). Without line information they say so and do nothing.
  void command_step_line(bool over);
  void begin_line_step(bool over);
  // After a step that executed `opcode` with `in_service_before` the running
  // interrupt: the call depth follows calls, returns and interrupt entries,
  // never the stack pointer.
  void count_line_depth(uint8_t opcode, uint8_t in_service_before) {
    if ((opcode & 0x1F) == 0x11 || opcode == 0x12)
      ++line_step_depth;  // ACALL, LCALL
    else if (opcode == 0x22 || opcode == 0x32)
      --line_step_depth;  // RET, RETI
    if (opcode != 0x32 && chip_.iip.in_service != in_service_before) ++line_step_depth;  // an interrupt entered
  }
  bool line_step_done() const;
  // Till-PC and till-clock runs, started with the target the dialog gave.
  void start_till_pc(bool animate, uint16_t target);
  void start_till_clock(bool animate, uint32_t target);

  // --- Stop conditions and logging. ---
  // Every check runs, even after an earlier one fired in the same call. Most
  // steps hit no breakpoint and change no watched byte: the summary says so
  // without the scans. With nothing armed it is not asked: after a watcher
  // it would first look whether the tables changed. In the run loop's body,
  // as is the summary's test.
  [[gnu::always_inline]] void check_stop_conditions() {
    if (!stop_checks_armed()) return;
    if (stop_at_stack_overflow || stop_at_nop) check_flag_stops();
    if (!armed_.quiet(chip_)) scan_points();
  }
  // A stop flag is on or a record is in use.
  bool stop_checks_armed() const {
    return stop_at_stack_overflow || stop_at_nop ||
           (chip_.breakpoints.in_use_mask() | chip_.watchpoints.in_use_mask() | chip_.logpoints.in_use_mask()) != 0;
  }
  // Breakpoint Toggle: clears every breakpoint at `address`, or sets the
  // first free record to it; with all 16 in use it says so.
  void toggle_breakpoint(uint16_t address);

  // --- Environment files (application level). ---
  // Return false when the file could not be written, or read and applied;
  // the reason is then in environment_error (and, interactively, in a box).
  // A damaged file is refused whole.
  bool save_environment(const char* file_name);
  bool load_environment(const char* file_name);
  std::string environment_error;

  // --- File selection. ---
  // Before a file dialog: the stored name goes into scratch_name.
  void begin_selection(file_kind kind);
  // After a file dialog that returned `dialog_name`: Clear empties the
  // buffer, OK fills it, Cancel leaves it alone. Returns the command.
  uint16_t apply_file_dialog(uint16_t closing_command, const char* dialog_name);
  // The commands, once their dialog has put its result into scratch_name.
  void hex_file_selected(uint16_t closing_command);
  void input_file_selected(uint16_t closing_command);
  void log_file_selected(uint16_t closing_command);
  void save_environment_selected(uint16_t closing_command);
  void load_environment_selected(uint16_t closing_command);
  void environment_name_selected(uint16_t closing_command);
  // The enable/disable dialog's result: its check boxes on OK, else 0x00FF.
  static uint16_t enable_disable_result(uint16_t closing_command, uint16_t check_boxes);
  // Config environment with that result: bit 0 loads the HEX file, bits 1
  // and 2 open the input and log file (else the empty name).
  void config_environment(uint16_t result);

  // Loads hex_name into the whole code space, and the symbols with it.
  void load_hex_name();

  // The interactive program refuses a HEX or event file that is missing,
  // unreadable or not a regular file, rather than open it (a FIFO would
  // hang the screen) or read nothing in silence, and says so; the batch
  // mode checks its files before the run instead.
  bool check_files = false;
  // Problems found while this is set are kept and shown together by
  // end_file_problems (start-up: one box for all its files).
  void begin_file_problems() { collecting_file_problems_ = true; }
  void end_file_problems();
  // Copies a name that enters from outside (the command line) into its
  // field; one too long for it is refused and reported.
  bool accept_name(char (&field)[kNameFieldSize], const char* what, const char* name);
  // Whether `name` may be opened as `what`; reports it when not.
  bool usable_input(const char* what, const char* name);
  bool usable_output(const char* what, const char* name);

 protected:
  // A slice of one step with the front end's watchers (the interactive
  // program's serial line and waveform writer); Trace, Step and the idle
  // run states all step through it.
  virtual run_result run_one_step() { return run_slice(1); }

  // A slice with no watcher, no step option, no stop check armed and no
  // target but a PC: nothing in it can change that, so its steps test only
  // the interrupt flag, the PC, the budget and the run state.
  bool plain_slice() const {
    return chip_.watcher == nullptr && step_options == 0 && !stop_checks_armed() && !targets.till_clock &&
           targets.lines == 0;
  }
  // run_slice without watchers for a caller that has found the slice plain
  // and knows that nothing has changed since (no event came between).
  run_result run_plain_slice(uint64_t budget) {
    return targets.till_pc ? slice<true, true>(budget) : slice<false, true>(budget);
  }

  // A stop: run-state text, stopped, redraw, bell, the box, the report.
  void stop(const char* run_state_text, const char* message, uint16_t report_command);

 private:
  // The checks, once a stop flag or a record is on.
  void check_flag_stops();  // the stack and NOP stops
  void scan_points();  // the breakpoint, watchpoint and logpoint scans
  void log_change(int record);
  // Step Over's decision before a step, with a step option on.
  void decide_step_over();
  void enter_stepping_over(uint8_t length);
  void file_problem(const char* what, const char* name, const std::string& why);
  bool usable(const char* what, const char* name, std::string (*problem)(const char*, const file_use&));
  // The end of a slice in an interactive run state.
  void end_idle_slice(uint8_t state, uint32_t clock_before, run_end end);

  template <bool Targets, bool Plain, class... Watchers>
  run_result slice(uint64_t budget, Watchers&... watchers);

  chip_type& chip_;
  armed_points armed_;  // what the stop check may skip
  bool collecting_file_problems_ = false;
  std::vector<std::string> file_problems_;
};

template <bool Targets, bool Plain, class... Watchers>
run_result debugger_engine::slice(uint64_t budget, Watchers&... watchers) {
  // One load per step for the flag, as the chip's step may change any member.
  static const volatile std::sig_atomic_t kNever = 0;
  const volatile std::sig_atomic_t* const flag = interrupt_flag != nullptr ? interrupt_flag : &kNever;
  chip_type& chip = chip_;
  // Nothing in the slice changes the PC target. One outside 0..FFFF is never met.
  const uint32_t till_pc = targets.till_pc ? targets.pc : 0x10000u;
  uint64_t steps = 0;
  uint64_t line_steps = 0;  // of the line step in progress
  // Between slices anything may have changed the points or the spaces.
  armed_.may_have_changed();
  for (;;) {
    if (*flag) return {run_end::interrupted, steps};
    if constexpr (Targets) {
      if (chip.pc == till_pc) return {run_end::pc, steps};
    }
    if (steps >= budget) return {run_end::budget, steps};
    if constexpr (Plain) {
      chip.step();
      ++steps;
      if (run_state == stopped) return {run_end::stopped, steps};
    } else {
      const uint32_t clock_before = chip.software_clock;
      uint8_t opcode = 0;
      uint8_t in_service = 0;
      if constexpr (Targets) {
        if (targets.lines != 0) {
          opcode = chip.code.byte_at(chip.pc);
          in_service = chip.iip.in_service;
        }
      }
      (run_watch::before(watchers), ...);
      if (step_options != 0) decide_step_over();
      chip.step();
      (run_watch::after(watchers), ...);
      // A watcher (a script's, say) may set or clear points.
      if (sizeof...(Watchers) > 0 || chip.watcher != nullptr) armed_.may_have_changed();
      check_stop_conditions();
      ++steps;
      if (run_state == stopped) return {run_end::stopped, steps};
      if ((run_watch::done(watchers) || ...)) return {run_end::watcher, steps};
      if constexpr (Targets) {
        if (targets.lines != 0) {
          count_line_depth(opcode, in_service);
          if (line_step_done()) {
            if (--targets.lines == 0) return {run_end::line, steps};
            begin_line_step(targets.lines_over);
            line_steps = 0;
            continue;
          }
          if (++line_steps == targets.steps_per_line) return {run_end::no_line, steps};
        }
        if (targets.till_clock && clock_reached(clock_before, chip.software_clock, targets.clock))
          return {run_end::clock, steps};
      }
    }
    if (steps >= budget) return {run_end::budget, steps};
  }
}
