// clang-format off
#include "app/menus.h"

#include "engine/run_state.h"
#include "tv/commands.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"
#include "views/window_table.h"

using namespace tv;

namespace {

// The View menu, from the window table.
TSubMenu view_menu() {
  // Starts with the title, hot key and help context only; the entries come from the table, so a
  // window kind is added or moved there and not here. The rows appear in table order.
  TSubMenu menu("~V~iew", kbAltV, hcViewMenu);
  for (const view_menu_row& row : view_menu_rows()) {
    // The line belongs to the row that follows it: rows A and B with the flag set on B give A, a
    // line, B. A flag on the first row would put a line at the very top of the menu.
    if (row.separator_before) menu = menu + newLine();
    // The sum is stored back so that the next row is added after this one. The hint is only the
    // text shown beside the entry, while the key is what triggers the command, so the two have to
    // be changed together in the table.
    menu = menu + TMenuItem(row.text, row.command, row.key, row.help_context, row.hint);
  }
  return menu;
}

}  // namespace

// Builds the whole menu tree in one expression and hands the new bar to the caller; no pointer to
// it is kept here. The rectangle is taken by value, so trimming it below does not change the
// caller's copy.
TMenuBar* korvan_menu_bar(TRect r) {
  // Keeps only the top row of the area: from (0, 0) to (80, 25), the bottom becomes 0 + 1 = 1, and
  // the bar is one line high.
  r.b.y = r.a.y + 1;
  // The sum runs from left to right, and an item joins the submenu most recently started, so an
  // entry's position decides its menu; the indentation is only for the reader. Tildes mark the
  // shortcut letter, and entries such as "Run Till PC" have none. The key and its text at the end
  // are separate arguments that must agree. Entries that share command::edit_other, such as
  // "Registers" and "Stack", send the same command, so its handler cannot tell from the command
  // which was picked. Names without command::, such as cmZoom, are the framework's commands.
  return new TMenuBar(
      r,
      TSubMenu("~\xF0~", kbAltSpace, hcSystemMenu)
        + TMenuItem("~A~bout", command::about, kbNoKey, hcAbout)
        + TMenuItem("~M~emory info.", command::memory_info, kbNoKey, hcMemoryInfo)
      + TSubMenu("~F~iles", kbAltF, hcFilesMenu)
        + TMenuItem("Select ~H~ex file", command::select_hex_file, kbCtrlF3, hcFileDialog, "Ctrl-F3")
        + TMenuItem("Select ~I~nput file", command::select_input_file, kbNoKey, hcIndex)
        + TMenuItem("Select ~L~og file", command::select_log_file, kbNoKey, hcIndex)
        + newLine()
        + TMenuItem("~C~onfig environment", command::config_environment, kbF4, hcIndex, "F4")
        + TMenuItem("~S~ave Environment", command::save_environment, kbNoKey, hcSaveEnvironment)
        + TMenuItem("~L~oad Environment", command::load_environment, kbF3, hcFileDialog, "F3")
        + newLine()
        + TMenuItem("Change dir...", cmChangeDir, kbNoKey, hcChangeDir)
        + TMenuItem("DOS Shell", command::dos_shell, kbCtrlF1, hcShell, "Ctrl-F1")
        + newLine()
        + TMenuItem("e~X~it", command::exit, kbAltX, hcExitDialog, "Alt-X")
      + TSubMenu("~E~dit", kbAltE, hcEditMenu)
        + TMenuItem("Memory ~C~ode", command::change_code, kbNoKey, hcEditCode)
        + TMenuItem("Memory ~E~xternal", command::change_external, kbNoKey, hcEditExternal)
        + TMenuItem("Memory ~I~nternal", command::change_internal, kbNoKey, hcEditInternal)
        + TMenuItem("Memory ~S~FR", command::change_sfr, kbNoKey, hcIndex)
        + TMenuItem("SFR's symbolic", command::change_sfr_symbolic, kbNoKey, hcEditSfrSymbolic)
        + TMenuItem("SFR's bit's", command::edit_other, kbNoKey, hcIndex)
        + TMenuItem("Registers", command::edit_other, kbNoKey, hcIndex)
        + TMenuItem("Stack", command::edit_other, kbNoKey, hcIndex)
        + newLine()
        + TMenuItem("ArcNet Registers", command::change_arcnet_registers, kbNoKey, hcIndex)
        + TMenuItem("ArcNet Pages", command::change_arcnet_pages, kbNoKey, hcIndex)
      + view_menu()
      + TSubMenu("~S~imulation", kbAltS, hcIndex)
        + TMenuItem("~R~un", command::run, kbF9, hcRun, "F9")
        + TMenuItem("~A~nimate", command::animate, kbF8, hcIndex, "F8")
        + TMenuItem("~T~race", command::trace, kbF7, hcTrace, "F7")
        + TMenuItem("~S~tep", command::step, kbAltF7, hcIndex, "Alt-F7")
        + newLine()
        + TMenuItem("Run Till PC", command::run_till_pc, kbAltF9, hcIndex, "Alt-F9")
        + TMenuItem("Animate Till PC", command::animate_till_pc, kbAltF8, hcIndex, "Alt-F8")
        + newLine()
        + TMenuItem("Run Till clock", command::run_till_clock, kbNoKey, hcIndex)
        + TMenuItem("Animate Till clock", command::animate_till_clock, kbNoKey, hcIndex)
        + newLine()
        + TMenuItem("Set Programcount", command::set_programcount, kbCtrlF7, hcIndex, "Ctrl-F7")
        + TMenuItem("Program Reset", command::program_reset, kbCtrlF2, hcProgramReset, "Ctrl-F2")
      + TSubMenu("~B~reakpoints", kbAltB, hcBreakpointsMenu)
        + TMenuItem("Breakpoint ~T~oggle", command::breakpoint_toggle, kbF2, hcBreakpointToggle, "F2")
        + TMenuItem("Breakpoint ~A~t...", command::breakpoint_at, kbAltF2, hcBreakpointAt, "Alt-F2")
        + TMenuItem("Breakpoint ~D~elete all", command::breakpoint_delete_all, kbNoKey, hcBreakpointDeleteAll)
        + newLine()
        + TMenuItem("~W~atchpoint at...", command::watchpoint_at, kbNoKey, hcPointDialogs)
        + TMenuItem("Watchpoint delete all", command::watchpoint_delete_all, kbNoKey, hcWatchpointDeleteAll)
        + newLine()
        + TMenuItem("Stop at ~N~OP", command::stop_at_nop, kbNoKey, hcIndex)
        + TMenuItem("Stop at ~S~tack overflow", command::stop_at_stack_overflow, kbNoKey, hcIndex)
        + newLine()
        + TMenuItem("~L~ogpoint at...", command::logpoint_at, kbNoKey, hcIndex)
        + TMenuItem("Logpoint delete all", command::logpoint_delete_all, kbNoKey, hcIndex)
        + TMenuItem("Select events for logging", command::select_log_events, kbNoKey, hcIndex)
      + TSubMenu("~W~indows", kbAltW, hcWindowsMenu)
        + TMenuItem("~R~esize/move", cmResize, kbCtrlF5, hcWindowMove, "Ctrl-F5")
        + TMenuItem("~Z~oom", cmZoom, kbF5, hcWindowZoom, "F5")
        + TMenuItem("~N~ext", cmNext, kbF6, hcWindowNext, "F6")
        + TMenuItem("~C~lose", cmClose, kbAltF3, hcWindowClose, "Alt-F3")
        + TMenuItem("~T~ile", cmTile, kbNoKey, hcWindowTile)
        + TMenuItem("c~A~scade", cmCascade, kbNoKey, hcWindowCascade)
        + TMenuItem("~P~revious window", cmPrev, kbNoKey, hcWindowPrevious)
        + TMenuItem("~V~ideo mode", command::video_mode, kbAltF1, hcIndex, "Alt-F1")
        + newLine()
        + TMenuItem("~S~ave Desktop", command::save_desktop, kbNoKey, hcNoContext)
        + TMenuItem("~L~oad Desktop", command::load_desktop, kbNoKey, hcNoContext));
}

// Builds the bottom line, which also serves as a table of keys that work without opening a menu.
// Like the menu bar, it is allocated here and handed over to the caller.
TStatusLine* korvan_status_line(TRect r) {
  // Keeps only the last row of the area: with the bottom at 25 the top becomes 24, which is the
  // lowest line of a 25-line screen.
  r.a.y = r.b.y - 1;
  // The single definition spans help contexts 0 to 0xFFFF, so the same items hold in every
  // context, dialogs included. Items with an empty text show no label and exist for their key
  // alone. Alt-X and F7 are bound in the menus as well, to the same commands; change both places
  // together, or one key would mean two things.
  return new TStatusLine(r, TStatusDef(0, 0xFFFF)
                                + TStatusItem("", kbF10, cmMenu)
                                + TStatusItem("~F1~ Help", kbF1, cmHelp)
                                + TStatusItem("~Alt-X~ Exit", kbAltX, command::exit)
                                + TStatusItem("~F7~ Trace", kbF7, command::trace)
                                + TStatusItem("", kbAltP, command::view_processor_status)
                                // Commands without a menu entry, by key only.
                                + TStatusItem("", kbShiftF3, command::select_environment_name)
                                + TStatusItem("", kbCtrlF9, command::stop)
                                + TStatusItem("", kbShiftF7, command::toggle_step_over_calls)
                                + TStatusItem("", kbShiftF8, command::toggle_step_over_djnz)
                                // No menu item opens the serial information window.
                                + TStatusItem("", kbAltI, command::view_temp)
                                // Source-line steps, ours: into calls and over them.
                                + TStatusItem("", kbF11, command::step_line_into)
                                + TStatusItem("", kbF12, command::step_line_over)
                                // No menu entry opens Network Status.
                                + TStatusItem("", kbAltN, command::view_network_status));
}
// clang-format on
