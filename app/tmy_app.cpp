#include "app/tmy_app.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>

#include "app/about_box.h"
#include "app/desktop_file.h"
#include "engine/serial_console.h"
#include "app/dos_shell.h"
#include "app/exit_dialog.h"
#include "app/file_dialogs.h"
#include "app/help_context.h"
#include "app/help_lookup.h"
#include "app/mem_window.h"
#include "app/menus.h"
#include "app/palettes.h"
#include "app/point_dialogs.h"
#include "app/set_pc_dialog.h"
#include "tv/help_file.h"
#include "tv/help_window.h"
#include "tv/menu_bar.h"
#include "tv/message_box.h"
#include "tv/status_line.h"
#include "views/code_box.h"
#include "views/serial_terminal_box.h"
#include "views/goto_symbol_dialog.h"
#include "views/source_box.h"
#include "views/window_table.h"

using namespace tv;

bool TLeftButtonOnly::poll(TEvent& event, int timeoutMs) {
  if (!input_.poll(event, timeoutMs)) return false;
  // Left and right held together are dropped too, since the whole button mask is compared. The
  // event is blanked but poll still answers true, because input was consumed.
  if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) event.what = evNothing;
  return true;
}

TMyApp::TMyApp(TPlatform platform, chip_type& chip, serial_console* console)
    : TProgInit(&korvan_status_line, &korvan_menu_bar, &TProgram::initDeskTop),
      TMyAppInput(platform.input),
      TApplication(TPlatform{platform.display, filter, platform.clock}),
      debugger_engine(chip) {
  window_counter = 0;
  check_files = true;
  // What desktop files hold: the framework's windows, frames and scroll
  // bars, the boxes (start-up registers them before this already; again
  // does no harm) and the memory info interior.
  TStreamableTypes::registerFramework();
  register_view_boxes();
  register_mem_window();
  help_program_dir = program_directory();
  window_context.chip = &chip;
  window_context.network = chip.network;
  window_context.engine = this;
  window_context.console = console;
  const TRect r = getExtent();
  clock_view = new TClockView(TRect(r.b.x - 9, 0, r.b.x, 1));
  clock_view->growMode = gfGrowLoX | gfGrowHiX;
  insert(clock_view);
  // The run-state field reaches past the right edge; the position field,
  // inserted after it, covers all but its first 20 columns.
  create_fields(TRect(r.b.x - 45, r.b.y - 1, r.b.x - 45 + 65, r.b.y));
  run_state_view->setText("STEP");
}

TMyApp::~TMyApp() {
  // Start-up has destroyed the chip by now; the windows that the framework
  // part takes down (and those it redraws meanwhile) must not read it.
  window_context = view_context{};
  if (deskTop != nullptr) attach_boxes(*deskTop, window_context);
  // The views go with the framework part.
  clock_view = nullptr;
  run_state_view = nullptr;
  position_view = nullptr;
}

void TMyApp::create_fields(TRect run_state_bounds) {
  const TRect r = getExtent();
  run_state_view = new TStatusView(run_state_bounds);
  run_state_view->growMode = gfGrowAll;
  insert(run_state_view);
  position_view = new TStatusView(TRect(r.b.x - 25, r.b.y - 1, r.b.x, r.b.y));
  position_view->growMode = gfGrowAll;
  insert(position_view);
  position_view->setPosition(chip().software_clock, chip().pc);
  layout_fields();
}

// From 45 columns on the fields keep their columns from the right edge and
// the status line leaves out the items they would cover. Narrower, the run
// state starts at the left edge and the position field follows it, cut
// cleanly by the right edge: the two are the last things to go.
void TMyApp::layout_fields() {
  if (run_state_view == nullptr || position_view == nullptr) return;
  const TRect r = getExtent();
  const int run_x = std::max(0, r.b.x - 45);
  run_state_view->locate(TRect(run_x, r.b.y - 1, run_x + run_state_view->size.x, r.b.y));
  const int position_x = std::max(run_x + 20, r.b.x - 25);
  position_view->locate(TRect(position_x, r.b.y - 1, position_x + 25, r.b.y));
  if (statusLine != nullptr) {
    statusLine->reservedRight = r.b.x - run_x;
    statusLine->drawView();
  }
}

void TMyApp::changeBounds(const TRect& bounds) {
  TApplication::changeBounds(bounds);
  layout_fields();
}

TPalette TMyApp::getPalette() const {
  switch (appPalette) {
    case apBlackWhite: return TPalette(cpKorvanBlackWhite);
    case apMonochrome: return TPalette(cpKorvanMonochrome);
    default: return TPalette(cpKorvanColor);
  }
}

void TMyApp::getEvent(TEvent& event) {
  // The framework's fetch has already turned the status line's keys (F1
  // among them) into their commands, inside modal views too.
  TApplication::getEvent(event);
  if (event.what == evNothing) return;
  quiet_steps_ = 0;  // what the event does is looked at before the next step
  if (event.what == evCommand && event.message.command == cmHelp) {
    if (!in_help_) {
      in_help_ = true;
      show_help(getHelpCtx());
      in_help_ = false;
    }
    clearEvent(event);
  } else if (event.what == evCommand && event.message.command == command::stop && deskTop != nullptr &&
             deskTop->current != nullptr && (deskTop->current->state & sfModal) != 0) {
    // Ctrl-F9 and the status line's stop end a run from inside a modal
    // dialog too, whose own loop would drop the command.
    command_stop();
    refresh_run_state_text();
    clearEvent(event);
  } else if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) {
    event.what = evNothing;  // also for presses put into the queue
  }
}

void TMyApp::handleEvent(TEvent& event) {
  // Nothing up the chain acts on an empty event, and during a run every
  // instruction brings one.
  if (event.what == evNothing) return;
  TApplication::handleEvent(event);
  if (event.what != evCommand) return;
  if (!dispatch_command(event.message.command)) return;
  clearEvent(event);
  if (position_pending_) show_position();
  refresh_run_state_text();
}

namespace {

// The file selections: the dialog of the kind, then what the engine does
// with the name chosen.
struct file_selection_row {
  uint16_t command;
  file_kind kind;
  void (debugger_engine::*selected)(uint16_t closing_command);
};

constexpr file_selection_row kFileSelections[] = {
    {command::select_hex_file, file_kind::hex, &debugger_engine::hex_file_selected},
    {command::select_input_file, file_kind::input, &debugger_engine::input_file_selected},
    {command::select_log_file, file_kind::log, &debugger_engine::log_file_selected},
    {command::select_environment_name, file_kind::environment, &debugger_engine::environment_name_selected},
    {command::save_environment, file_kind::environment, &debugger_engine::save_environment_selected},
    {command::load_environment, file_kind::environment, &debugger_engine::load_environment_selected},
};

}  // namespace

bool TMyApp::dispatch_command(uint16_t c) {
  if (open_view_window(c)) return true;
  for (const file_selection_row& row : kFileSelections)
    if (row.command == c) {
      begin_selection(row.kind);
      (this->*row.selected)(select_file(row.kind, scratch_name));
      return true;
    }
  switch (c) {
    case command::about: about_box(); return true;
    case command::exit: exit_dialog(); return true;
    case command::set_programcount: set_programcount(); return true;
    case command::animate_till_pc:
    case command::run_till_pc: till_pc(c == command::animate_till_pc); return true;
    case command::animate_till_clock:
    case command::run_till_clock: till_clock(c == command::animate_till_clock); return true;
    case command::video_mode: toggle_video_mode(); return true;
    case command::memory_info: memory_info(); return true;
    case command::dos_shell: dos_shell(); return true;
    case command::edit_other:
      // "SFR's bit's", "Registers" and "Stack" are all special function
      // registers (PSW and the bank bits, A, B, DPTR, SP): their editor.
      return dispatch_command(command::change_sfr_symbolic);

    case command::config_environment: {
      uint16_t boxes = 0;
      const uint16_t closing = run_enable_disable_dialog(*this, boxes);
      config_environment(enable_disable_result(closing, boxes));
      return true;
    }
    case cmChangeDir: run_change_dir_dialog(); return true;

    case command::goto_symbol: goto_symbol(); return true;
    case command::breakpoint_toggle: breakpoint_toggle(); return true;
    case command::breakpoint_at:
      run_breakpoint_dialog(chip());
      ui_redraw_desktop();
      return true;
    case command::watchpoint_at:
      run_watchpoint_dialog(chip());
      ui_redraw_desktop();
      return true;
    case command::logpoint_at:
      run_logpoint_dialog(chip());
      ui_redraw_desktop();
      return true;
    case command::select_log_events: run_log_items_dialog(chip()); return true;
    case command::breakpoint_delete_all:
      handle_command(c);
      ui_redraw_desktop();  // code views mark the breakpoints
      return true;

    case command::firmware_hint:
      if (!notices_.empty()) show_notice();
      return true;

    case command::save_desktop: save_desktop(); return true;
    case command::load_desktop: load_desktop(); return true;

    default:
      // Run control, the stop flags, the point tables and the stop reports.
      return handle_command(c);
  }
}

void TMyApp::serial_idle() {
  serial_console* console = window_context.console;
  if (console == nullptr) return;
  // The pseudo-terminal costs a system call: not at every instruction.
  if (run_state == stopped || --serial_poll_countdown_ <= 0) {
    serial_poll_countdown_ = 256;
    console->poll();
  }
  if (console->changes() != serial_changes_seen_) {
    serial_changes_seen_ = console->changes();
    message(deskTop, tv::evBroadcast, TSerialTerminalBox::cmSerialChanged, nullptr);
  }
  if (console->has_notice()) {
    std::string notice;
    if (console->take_notice(notice)) tv::messageBox(notice, tv::mfWarning | tv::mfOKButton);
  }
}

run_result TMyApp::run_one_step() {
  if (window_context.console == nullptr) return run_slice(1);
  return run_watch::with_present([this](auto&... w) { return run_slice(1, w...); }, window_context.console->watchers());
}

void TMyApp::idle() {
  if (quiet_steps_ > 0 && run_state == running) {
    // A run between two looks at the clock, the console, the position field
    // and the framework's own idle work (after an event, the next call
    // looks): the step alone, its position kept for the next look.
    --quiet_steps_;
    if (plain_steps_)
      run_plain_slice(1);
    else
      run_one_step();
    pending_clock_ = chip().software_clock;
    pending_pc_ = chip().pc;
    position_pending_ = true;
    return;
  }
  full_idle();
}

void TMyApp::full_idle() {
  TApplication::idle();
  if (run_state == stopped || --clock_countdown_ <= 0) {
    clock_countdown_ = kIdleCallsPerClockLook;
    clock_view->update(clock().localTime());
  }
  run_idle();
  serial_idle();
  // A run that has just ended (also into a stop report's box) shows where.
  if (position_pending_ && !fast_run()) show_position();
  if (run_state == running)
    start_quiet_steps();
  else if (run_state == stopped)
    idleDone();
}

void TMyApp::start_quiet_steps() {
  // The calls until the first of the three looks is due, counted off all
  // three now.
  const bool console = window_context.console != nullptr;
  // The line joins the step only with a window or a command, both events,
  // which end the quiet steps.
  plain_steps_ = (!console || !window_context.console->attached()) && plain_slice();
  const int n = std::min({clock_countdown_, console ? serial_poll_countdown_ : INT_MAX, position_countdown_}) - 1;
  if (n <= 0) return;
  quiet_steps_ = n;
  clock_countdown_ -= n;
  if (console) serial_poll_countdown_ -= n;
  position_countdown_ -= n;
}

void TMyApp::toggle_video_mode() {
  // The fields are placed from the screen size, so they are removed before the mode changes and
  // built again from the new extent. While the pointers are null, the hooks that write to the
  // fields skip them. The new run-state field is 15 columns wide, ending 5 columns before the
  // position field; handleEvent refreshes its text after the command.
  TView::destroy(run_state_view);
  TView::destroy(position_view);
  run_state_view = nullptr;
  position_view = nullptr;
  setScreenMode(static_cast<uint16_t>(screenMode ^ smFont8x8));
  const TRect r = getExtent();
  create_fields(TRect(r.b.x - 45, r.b.y - 1, r.b.x - 30, r.b.y));
}

bool TMyApp::open_view_window(uint16_t c) {
  if (deskTop == nullptr) return false;
  if (const window_entry* entry = find_window(c)) {
    open_window(*entry, *deskTop, window_context);
    return true;
  }
  if (const dialog_entry* entry = find_dialog(c)) {
    helpCtx = entry->help_context;  // stays after the dialog
    entry->run(window_context);
    ui_redraw_desktop();
    return true;
  }
  return false;
}

void TMyApp::about_box() { show_about_box(); }

void TMyApp::exit_dialog() {
  uint16_t result = cmCancel;
  for (;;) {
    result = run_exit_dialog(exit_options);
    if (result == cmCancel) return;
    // The environment goes to the file in force (-e, F3, Shift-F3); with
    // none, the environment file dialog asks, and Cancel there is back here.
    if (!(exit_options & exit_save_environment) || env_name[0] != '\0') break;
    begin_selection(file_kind::environment);
    if (select_file(file_kind::environment, scratch_name) != cmCancel && scratch_name[0] != '\0') {
      copy_name(env_name, scratch_name);
      break;
    }
  }
  if (exit_options & exit_save_desktop) save_desktop();
  if (exit_options & exit_save_environment) {
    // The processor's own save writes the set-up in force: the program in
    // code memory and the event files the event manager has open. Nothing
    // else names the program it holds, so the loaded HEX file does.
    proc20051& p = chip();
    if (p.hex_file_name[0] != '\0')
      std::snprintf(p.env_hex_file_name, sizeof p.env_hex_file_name, "%s", p.hex_file_name);
    if (!p.save_environment(env_name)) {
      ui_error((std::string("Could not save environment file ") + env_name).c_str());
      return;  // the work is not saved: the program stays
    }
  }
  if (result == cmOK) ui_put_command(cmQuit);
}

void TMyApp::show_help(uint16_t context) {
  const std::string path = find_help_file(help_program_dir);
  auto help = std::make_shared<THelpFile>();
  const THelpStatus status = path.empty() ? THelpStatus::cannotOpen : help->open(path);
  if (status == THelpStatus::cannotOpen) {
    ui_error("Could not open help file");
    return;
  }
  if (status != THelpStatus::ok) {  // there, but not a help file we can read
    messageBox(helpStatusText(status), mfError | mfOKButton);
    return;
  }
  // Where nothing sets a help context (the bare desktop, the Set PC dialog,
  // saving and loading the desktop) the index is the useful page; the
  // "no help" text stays for a context the help file really lacks.
  if (context == hcNoContext) context = hcIndex;
  THelpWindow::execute(help, context);
}

void TMyApp::dos_shell() {
  suspend();
  shell_banner(shell_output);
  run_command_interpreter(command_interpreter());
  resume();
  redraw();
}

void TMyApp::memory_info() {
  if (deskTop != nullptr) deskTop->insert(new Mem_Window(TRect(10, 10, 36, 17)));
}

namespace {

// The box of a kind in the front window of the desktop; null when the front
// window has none.
template <class Box>
Box* front_box(TGroup* desk) {
  if (auto* window = dynamic_cast<TWindow*>(desk != nullptr ? desk->first() : nullptr))
    for (TView* v : window->views())
      if (auto* box = dynamic_cast<Box*>(v)) return box;
  return nullptr;
}

}  // namespace

uint16_t TMyApp::toggle_address() {
  if (const auto* code = front_box<const TCodeBox>(deskTop))
    // A box that follows the program counter shows it in the first row
    // at its next draw, whatever topAddress held before.
    return code->followPc != 0 ? chip().pc : code->topAddress;
  if (const auto* source = front_box<const TSourceBox>(deskTop))
    if (const auto address = source->cursorAddress()) return *address;
  return chip().pc;
}

void TMyApp::breakpoint_toggle() {
  // A source line with no code at or after it has no address to toggle.
  if (const auto* source = front_box<const TSourceBox>(deskTop); source != nullptr && !source->cursorAddress()) {
    ui_bell();
    return;
  }
  toggle_breakpoint(toggle_address());
  ui_redraw_desktop();
}

void TMyApp::goto_symbol() {
  if (deskTop == nullptr) return;
  if (symbols.empty()) {
    ui_warning("No symbols loaded");
    return;
  }
  const auto address = [&] {
    help_context_scope scope(hcGotoSymbol);
    return run_goto_symbol_dialog(*deskTop, symbols.table);
  }();
  if (!address) return;
  // The front-most code view; a new one when there is none.
  TCodeBox* code = nullptr;
  for (TView* v : deskTop->views()) {
    if (auto* window = dynamic_cast<TWindow*>(v))
      for (TView* inner : window->views())
        if (code == nullptr) code = dynamic_cast<TCodeBox*>(inner);
    if (code != nullptr) break;
  }
  if (code == nullptr) {
    if (const window_entry* entry = find_window(command::view_instruction))
      if (TWindow* window = open_window(*entry, *deskTop, window_context))
        for (TView* inner : window->views())
          if (code == nullptr) code = dynamic_cast<TCodeBox*>(inner);
  }
  if (code == nullptr) return;
  code->topAddress = *address;
  code->followPc = 0x00;
  code->labelOnTop = true;
  ui_redraw_desktop();
}

void TMyApp::set_programcount() {
  if (run_set_pc_dialog(entered_pc) == cmOK) set_programcount_accepted();
}

void TMyApp::till_pc(bool animate) {
  uint16_t target = till_pc_target_;
  if (run_till_pc_dialog(animate, target) != cmOK) return;
  till_pc_target_ = target;
  start_till_pc(animate, target);
}

void TMyApp::till_clock(bool animate) {
  uint32_t target = target_clock;
  if (run_set_clock_dialog(target) != cmOK) return;
  start_till_clock(animate, target);
}

void TMyApp::ui_warning(const char* text) { messageBox(text, mfWarning | mfOKButton); }

void TMyApp::ui_error(const char* text) { messageBox(text, mfError | mfOKButton); }

void TMyApp::ui_bell() { display().bell(); }

void TMyApp::ui_redraw_desktop() {
  if (deskTop != nullptr) deskTop->redraw();
}

void TMyApp::ui_set_run_state_text(const char* text) {
  if (run_state_view != nullptr) run_state_view->setText(text);
}

void TMyApp::show_position() {
  // Cleared even when the field does not exist, as during a video mode change; create_fields reads
  // the position from the chip itself.
  position_pending_ = false;
  position_countdown_ = kStepsPerPositionShow;
  if (position_view != nullptr) position_view->setPosition(pending_clock_, pending_pc_);
}

void TMyApp::ui_set_position(uint32_t software_clock, uint16_t pc) {
  pending_clock_ = software_clock;
  pending_pc_ = pc;
  position_pending_ = true;
  // Outside a fast run the countdown is not touched. In one, after a show has set it to 256, the
  // next 255 reports are only stored and the 256th is drawn.
  if (!fast_run() || --position_countdown_ <= 0) show_position();
}

// The command is queued, not run here: it comes back through getEvent and handleEvent like one
// chosen from a menu.
void TMyApp::ui_put_command(uint16_t c) {
  TEvent e;
  e.what = evCommand;
  e.message.command = c;
  e.message.infoPtr = nullptr;
  putEvent(e);
}

void TMyApp::post_notice(const std::string& text) {
  notices_.push_back(text);
  ui_put_command(command::firmware_hint);
}

void TMyApp::show_notice() {
  const std::string text = std::move(notices_.front());
  notices_.pop_front();
  ui_warning(text.c_str());
}

void TMyApp::show_pending_notices() {
  while (!notices_.empty()) show_notice();
}

void TMyApp::ui_load_desktop() { load_desktop(); }

void TMyApp::save_desktop() {
  if (deskTop == nullptr) return;
  const desktop_result r = save_desktop_file(*deskTop, desktop_file_name(screenMode));
  if (r != desktop_result::ok) ui_error(desktop_message(r));
}

void TMyApp::load_desktop() {
  if (deskTop == nullptr) return;
  // The boxes read from the file take their fields from the chip again.
  const desktop_result r = load_desktop_file(*deskTop, desktop_file_name(screenMode), window_context);
  if (r != desktop_result::ok) ui_error(desktop_message(r));
  count_restored_windows(*deskTop);
}

void TMyApp::ui_file_problems(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
  messageBox(text, mfError | mfOKButton);
}

void TMyApp::ui_symbol_problems(const std::vector<std::string>& lines) {
  // The first problem is enough to go and look; the box stays small.
  ui_warning(lines.front().c_str());
}
