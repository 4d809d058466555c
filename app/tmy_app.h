// TMyApp: the interactive debugger. The framework's application gives it the
// screen (menu bar, desktop, status line) and the event loop; the engine
// gives it the file selections, run control and the stop checks, whose
// user-interface hooks it implements with message boxes and its fields.
//
// The simulation runs in idle(): one step_once per call while a run state
// other than stopped is in force, so commands and dialogs take effect
// between two instructions. A stopped program tells the framework that idle
// has no work, and the event loop then blocks on the input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "app/clock_view.h"
#include "engine/debugger_engine.h"
#include "app/status_view.h"
#include "tv/application.h"
#include "views/view_context.h"

// Drops every mouse press that is not the left button alone at the source,
// before the framework's event fetch hands presses to the status line.
class TLeftButtonOnly final : public tv::TInputSource {
 public:
  explicit TLeftButtonOnly(tv::TInputSource& input) : input_(input) {}
  bool poll(tv::TEvent& event, int timeoutMs) override;

 private:
  tv::TInputSource& input_;
};

// Built before the framework part, which keeps a reference to it.
struct TMyAppInput {
  explicit TMyAppInput(tv::TInputSource& input) : filter(input) {}
  TLeftButtonOnly filter;
};

// What the windows read. Built before the framework part, so that it
// outlives the windows the framework part deletes.
struct TMyAppViews {
  view_context window_context;
};

// A class derived from it names the same factories for the framework's
// virtual base: TProgInit(&korvan_status_line, &korvan_menu_bar,
// &TProgram::initDeskTop).
class TMyApp : private TMyAppInput, protected TMyAppViews, public tv::TApplication, public debugger_engine {
 public:
  // The console is the session's (engine/session.h); none in tests that
  // need no Serial terminal.
  TMyApp(tv::TPlatform platform, chip_type& chip, serial_console* console = nullptr);
  ~TMyApp() override;

  void getEvent(tv::TEvent& event) override;
  void handleEvent(tv::TEvent& event) override;
  tv::TPalette getPalette() const override;
  void idle() override;
  bool idleBusy() override { return run_state != stopped; }

  // The command table of the application; false for a command it does not
  // have (left to the framework).
  virtual bool dispatch_command(uint16_t command);
  void toggle_video_mode();
  void about_box();
  void exit_dialog();
  // Opens a new window of the window table's entry for the command, or runs
  // its change dialog; false when the tables have neither.
  bool open_view_window(uint16_t command);
  const view_context& view_state() const { return window_context; }
  void dos_shell();
  // The desktop file of the screen mode in force, with its messages.
  void save_desktop();
  void load_desktop();
  void memory_info();
  void breakpoint_toggle();
  // A notice found inside a step or a file read: shown in a warning box
  // once the event loop takes the command it queues, between two
  // instructions.
  void post_notice(const std::string& text);
  // The notices whose command a modal box took first (the About box at
  // start-up, when an event file failed while it was opened): shown now.
  void show_pending_notices();

  // A step with the console's serial line and waveform writer watching it.
  run_result run_one_step() override;

  // The address Breakpoint Toggle works on: the first row of the code view
  // when one is the front window, the first address of the cursor line when
  // a Source window is, else the program counter.
  virtual uint16_t toggle_address();
  // The Go to symbol list; the chosen symbol goes to the first row of the
  // front-most code view (a new one when there is none).
  void goto_symbol();

  // F1: the help window on the topic of `context`, over the help file
  // found from help_program_dir (see help_lookup.h).
  void show_help(uint16_t context);
  std::string help_program_dir;

  // Where the shell escape writes its banner; the terminal's standard output.
  std::FILE* shell_output = stdout;

  // --- debugger_engine's user interface
  void ui_warning(const char* text) override;
  void ui_error(const char* text) override;
  void ui_bell() override;
  void ui_redraw_desktop() override;
  void ui_set_run_state_text(const char* text) override;
  void ui_set_position(uint32_t software_clock, uint16_t pc) override;
  void ui_put_command(uint16_t command) override;
  void ui_switch_video_mode() override { toggle_video_mode(); }
  void ui_load_desktop() override;
  void ui_symbol_problems(const std::vector<std::string>& lines) override;
  void ui_file_problems(const std::vector<std::string>& lines) override;

  TClockView* clock_view = nullptr;
  TStatusView* run_state_view = nullptr;
  TStatusView* position_view = nullptr;

 private:
  void create_fields(tv::TRect run_state_bounds);
  void layout_fields();
  void changeBounds(const tv::TRect& bounds) override;
  void set_programcount();
  void till_pc(bool animate);
  void till_clock(bool animate);

  // The clock field is looked at every so many idle calls while a run goes
  // on (a second of the clock is many thousands of steps), at every call
  // while stopped, when the loop waits for input between calls.
  static constexpr int kIdleCallsPerClockLook = 4096;
  int clock_countdown_ = 0;
  // The serial console: the text seen by the Serial terminal windows, and
  // the pseudo-terminal looked at every so many idle calls.
  uint64_t serial_changes_seen_ = 0;
  int serial_poll_countdown_ = 0;
  void serial_idle();
  // In the states that redraw nothing the position field is written every
  // so many steps and when the run ends: the screen reaches the terminal
  // at most every few milliseconds, in which a run makes tens of thousands
  // of steps.
  static constexpr int kStepsPerPositionShow = 256;
  void show_position();
  bool fast_run() const { return (run_state & (running | run_till_pc | run_till_clock | stepping_over)) != 0; }
  int position_countdown_ = 0;
  // While running, the idle calls left before the next look at the clock
  // field, the console or the position field: such a call is the step
  // alone. The console's news (text for the Serial terminal windows, a
  // notice) and the framework's idle work wait for that look too; an event
  // ends them at once.
  int quiet_steps_ = 0;
  bool plain_steps_ = false;  // no watcher, a plain slice: a quiet step is the engine's plain slice
  void start_quiet_steps();
  [[gnu::noinline]] void full_idle();  // apart, so that the quiet step saves no registers for it
  bool position_pending_ = false;
  uint32_t pending_clock_ = 0;
  uint16_t pending_pc_ = 0;
  uint16_t till_pc_target_ = 0;
  bool in_help_ = false;
  std::deque<std::string> notices_;  // each with its command in the queue
  void show_notice();
};
