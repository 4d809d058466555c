#include "app/menus.h"

#include "engine/run_state.h"
#include "tv/commands.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

using namespace tv;

TMenuBar* korvan_menu_bar(TRect r) {
  r.b.y = r.a.y + 1;
  return new TMenuBar(
      r,
      TSubMenu("~\xF0~", kbAltSpace, 2)
        + TMenuItem("~A~bout", command::about, kbNoKey, 3)
        + TMenuItem("~M~emory info.", command::memory_info, kbNoKey, 7)
      + TSubMenu("~F~iles", kbAltF, 9)
        + TMenuItem("Select ~H~ex file", command::select_hex_file, kbCtrlF3, 10, "Ctrl-F3")
        + TMenuItem("Select ~I~nput file", command::select_input_file, kbNoKey, 1)
        + TMenuItem("Select ~L~og file", command::select_log_file, kbNoKey, 1)
        + newLine()
        + TMenuItem("~C~onfig environment", command::config_environment, kbF4, 1, "F4")
        + TMenuItem("~S~ave Environment", command::save_environment, kbNoKey, 68)
        + TMenuItem("~L~oad Environment", command::load_environment, kbF3, 10, "F3")
        + newLine()
        + TMenuItem("Change dir...", cmChangeDir, kbNoKey, 13)
        + TMenuItem("DOS Shell", command::dos_shell, kbCtrlF1, 16, "Ctrl-F1")
        + newLine()
        + TMenuItem("e~X~it", command::exit, kbAltX, 17, "Alt-X")
      + TSubMenu("~E~dit", kbAltE, 19)
        + TMenuItem("Memory ~C~ode", command::change_code, kbNoKey, 26)
        + TMenuItem("Memory ~E~xternal", command::change_external, kbNoKey, 24)
        + TMenuItem("Memory ~I~nternal", command::change_internal, kbNoKey, 22)
        + TMenuItem("Memory ~S~FR", command::change_sfr, kbNoKey, 1)
        + TMenuItem("SFR's symbolic", command::change_sfr_symbolic, kbNoKey, 20)
        + TMenuItem("SFR's bit's", command::edit_other, kbNoKey, 1)
        + TMenuItem("Registers", command::edit_other, kbNoKey, 1)
        + TMenuItem("Stack", command::edit_other, kbNoKey, 1)
        + newLine()
        + TMenuItem("ArcNet Registers", command::change_arcnet_registers, kbNoKey, 1)
        + TMenuItem("ArcNet Pages", command::change_arcnet_pages, kbNoKey, 1)
      + TSubMenu("~V~iew", kbAltV, 32)
        + TMenuItem("Instruction", command::view_instruction, kbNoKey, 33)
        + TMenuItem("Instruction history", command::view_history, kbNoKey, 1)
        + TMenuItem("Memory ~C~ode", command::view_code, kbNoKey, 37)
        + TMenuItem("Memory ~E~xternal", command::view_external, kbNoKey, 37)
        + TMenuItem("Memory ~I~nternal", command::view_internal, kbNoKey, 35)
        + TMenuItem("Memory ~S~FR", command::view_sfr, kbNoKey, 1)
        + TMenuItem("SFR's symbolic", command::view_sfr_symbolic, kbNoKey, 39)
        + TMenuItem("SFR's ~b~it's", command::view_sfr_bits, kbNoKey, 1)
        + TMenuItem("Registers", command::view_registers, kbNoKey, 1)
        + TMenuItem("Stack", command::view_stack, kbNoKey, 41)
        + newLine()
        + TMenuItem("ArcNet Registers", command::view_arcnet_registers, kbNoKey, 45)
        + TMenuItem("ArcNet Pages", command::view_arcnet_pages, kbNoKey, 47)
        + TMenuItem("Simulation arcnet nodes", command::view_arcnet_nodes, kbNoKey, 1)
        // Ours: the firmware's source and names, then its serial console.
        + newLine()
        + TMenuItem("Source", command::view_source, kbNoKey, 79)
        + TMenuItem("Go to symbol...", command::goto_symbol, kbAltL, 80, "Alt-L")
        + newLine()
        + TMenuItem("Serial terminal", command::view_serial_terminal, kbNoKey, 78)
      + TSubMenu("~S~imulation", kbAltS, 1)
        + TMenuItem("~R~un", command::run, kbF9, 50, "F9")
        + TMenuItem("~A~nimate", command::animate, kbF8, 1, "F8")
        + TMenuItem("~T~race", command::trace, kbF7, 52, "F7")
        + TMenuItem("~S~tep", command::step, kbAltF7, 1, "Alt-F7")
        + newLine()
        + TMenuItem("Run Till PC", command::run_till_pc, kbAltF9, 1, "Alt-F9")
        + TMenuItem("Animate Till PC", command::animate_till_pc, kbAltF8, 1, "Alt-F8")
        + newLine()
        + TMenuItem("Run Till clock", command::run_till_clock, kbNoKey, 1)
        + TMenuItem("Animate Till clock", command::animate_till_clock, kbNoKey, 1)
        + newLine()
        + TMenuItem("Set Programcount", command::set_programcount, kbCtrlF7, 1, "Ctrl-F7")
        + TMenuItem("Program Reset", command::program_reset, kbCtrlF2, 53, "Ctrl-F2")
      + TSubMenu("~B~reakpoints", kbAltB, 55)
        + TMenuItem("Breakpoint ~T~oggle", command::breakpoint_toggle, kbF2, 56, "F2")
        + TMenuItem("Breakpoint ~A~t...", command::breakpoint_at, kbAltF2, 57, "Alt-F2")
        + TMenuItem("Breakpoint ~D~elete all", command::breakpoint_delete_all, kbNoKey, 59)
        + newLine()
        + TMenuItem("~W~atchpoint at...", command::watchpoint_at, kbNoKey, 60)
        + TMenuItem("Watchpoint delete all", command::watchpoint_delete_all, kbNoKey, 62)
        + newLine()
        + TMenuItem("Stop at ~N~OP", command::stop_at_nop, kbNoKey, 1)
        + TMenuItem("Stop at ~S~tack overflow", command::stop_at_stack_overflow, kbNoKey, 1)
        + newLine()
        + TMenuItem("~L~ogpoint at...", command::logpoint_at, kbNoKey, 1)
        + TMenuItem("Logpoint delete all", command::logpoint_delete_all, kbNoKey, 1)
        + TMenuItem("Select events for logging", command::select_log_events, kbNoKey, 1)
      + TSubMenu("~W~indows", kbAltW, 70)
        + TMenuItem("~R~esize/move", cmResize, kbCtrlF5, 71, "Ctrl-F5")
        + TMenuItem("~Z~oom", cmZoom, kbF5, 72, "F5")
        + TMenuItem("~N~ext", cmNext, kbF6, 73, "F6")
        + TMenuItem("~C~lose", cmClose, kbAltF3, 75, "Alt-F3")
        + TMenuItem("~T~ile", cmTile, kbNoKey, 76)
        + TMenuItem("c~A~scade", cmCascade, kbNoKey, 77)
        + TMenuItem("~P~revious window", cmPrev, kbNoKey, 74)
        + TMenuItem("~V~ideo mode", command::video_mode, kbAltF1, 1, "Alt-F1")
        + newLine()
        + TMenuItem("~S~ave Desktop", command::save_desktop, kbNoKey, hcNoContext)
        + TMenuItem("~L~oad Desktop", command::load_desktop, kbNoKey, hcNoContext));
}

TStatusLine* korvan_status_line(TRect r) {
  r.a.y = r.b.y - 1;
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
