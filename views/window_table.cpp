/*
 * Keeps the constant tables of windows and change dialogs, with the functions that search them and
 * act on them. A command finds its window entry, and open_window turns that entry into a window
 * with its box on the desktop. A stream read takes the other path: register_view_boxes must have
 * run first so that the reader can build boxes by name, and attach_boxes must follow to give them
 * their context. The tables last until the program ends, so entry pointers and spans handed out
 * stay valid while it runs.
 */
#include "views/window_table.h"

#include <cstring>
#include <vector>

#include "tv/group.h"
#include "tv/window.h"
#include "tv/scroll_bar.h"
#include "views/box_window.h"
#include "views/change_memory_dialog.h"
#include "views/code_box.h"
#include "views/data_box.h"
#include "views/history_box.h"
#include "views/mem_box.h"
#include "views/proc_stat_box.h"
#include "views/reg20010_box.h"
#include "views/reg20010_dialog.h"
#include "views/regs_box.h"
#include "views/serial_terminal_box.h"
#include "views/sfr_box.h"
#include "views/sfr_dialog.h"
#include "views/sim_arcnet_box.h"
#include "views/sim_nw_stat_box.h"
#include "views/source_box.h"
#include "views/stack_box.h"
#include "views/temp_box.h"

namespace {

// In the order of the View menu; then the windows of the status-line keys
// and the boxes only the streams know.
const window_entry kWindows[] = {
    window_of<TCodeBox>(command::view_instruction, "Instructions", {7, 7, 52, 16}, hcInstructionWindow,
                        {"Instruction", hcInstructionWindow}),
    window_of<ThistoryBox>(command::view_history, "History", {7, 7, 52, 16}, hcIndex, {"Instruction history", hcIndex}),
    window_of<TCDataBox>(command::view_code, "Code memory", {7, 7, 52, 16}, hcIndex, {"Memory ~C~ode", hcDataWindows}),
    window_of<TEDataBox>(command::view_external, "External data memory", {7, 7, 52, 16}, hcDataWindows,
                         {"Memory ~E~xternal", hcDataWindows}),
    window_of<TIDataBox>(command::view_internal, "Internal data memory", {7, 7, 52, 16}, hcInternalWindow,
                         {"Memory ~I~nternal", hcInternalWindow}),
    window_of<TSFRDataBox>(command::view_sfr, "SFR memory", {7, 7, 52, 16}, hcIndex, {"Memory ~S~FR", hcIndex}),
    window_of<TSfrBox>(command::view_sfr_symbolic, "SFR", {7, 6, 52, 20}, hcSfrWindow, {"SFR's symbolic", hcSfrWindow}),
    window_of<TSfrBitBox>(command::view_sfr_bits, "SFR bit", {7, 6, 52, 20}, hcIndex, {"SFR's ~b~it's", hcIndex}),
    window_of<TRegsBox>(command::view_registers, "Registers", {7, 7, 31, 19}, hcIndex, {"Registers", hcIndex}),
    window_of<TStackBox>(command::view_stack, "Stack", {7, 7, 31, 19}, hcStackWindow, {"Stack", hcStackWindow}),
    window_of<TReg20010Box>(command::view_arcnet_registers, "local 20010 Registers", {7, 7, 52, 21}, hcIndex,
                            {"ArcNet Registers", hcArcnetRegisters, tv::kbNoKey, "", true}),
    window_of<TPageBox>(command::view_arcnet_pages, "local Page memory", {7, 7, 52, 16}, hcIndex,
                        {"ArcNet Pages", hcArcnetPages}),
    window_of<TSIM_ARCNETBox>(command::view_arcnet_nodes, "Remote node Registers", {7, 7, 52, 21}, hcIndex,
                              {"Simulation arcnet nodes", hcIndex}),
    // Ours: the firmware's source (the symbol list follows it), then its
    // serial console.
    window_of<TSourceBox>(command::view_source, "Source", {7, 2, 77, 20}, hcSourceWindow,
                          {"Source", hcSourceWindow, tv::kbNoKey, "", true}),
    window_of<TSerialTerminalBox>(command::view_serial_terminal, "Serial terminal", {7, 3, 79, 21}, hcSerialConsole,
                                  {"Serial terminal", hcSerialConsole, tv::kbNoKey, "", true},
                                  TSerialTerminalBox::window_title),
    // No menu entry: the status line's Alt-P, Alt-I and Alt-N.
    window_of<TProcStatBox>(command::view_processor_status, "Processor Status", {7, 7, 50, 15}, hcIndex),
    window_of<TTEMPBox>(command::view_temp, "TEMP window", {7, 6, 52, 20}, hcIndex),
    window_of<TSimNwStatBox>(command::view_network_status, "Network Status", {7, 7, 50, 15}, hcIndex),
    stream_only<TMemBox>(),
};

// The View menu's one entry that opens no window.
constexpr view_menu_row kGotoSymbol{"Go to symbol...", hcGotoSymbol, tv::kbAltL, "Alt-L", false, command::goto_symbol};

// The Edit menu's change dialogs.
const std::vector<dialog_entry> kDialogs = {
    {command::change_code, kChangeCode.help_context,
     [](const view_context& c) { run_change_memory_dialog(kChangeCode, c.chip->code); }},
    {command::change_external, kChangeExternal.help_context,
     [](const view_context& c) {
       run_change_memory_dialog(kChangeExternal, c.chip->external_data);
       c.chip->arcnet.mark_changed();  // the register page may be among the bytes
     }},
    {command::change_internal, kChangeInternal.help_context,
     [](const view_context& c) { run_change_memory_dialog(kChangeInternal, c.chip->internal_data); }},
    {command::change_sfr, kChangeSfr.help_context,
     [](const view_context& c) { run_change_memory_dialog(kChangeSfr, c.chip->sfr); }},
    {command::change_sfr_symbolic, hcEditSfrSymbolic, [](const view_context& c) { run_sfr_dialog(*c.chip); }},
    {command::change_arcnet_registers, hcEditSfrSymbolic,
     [](const view_context& c) { run_reg20010_dialog(c.chip->arcnet); }},
    {command::change_arcnet_pages, kChangePage.help_context,
     [](const view_context& c) {
       run_change_memory_dialog(kChangePage, c.chip->arcnet.page_memory);
       // Runs whenever the dialog returns, without looking at whether a byte was changed.
       c.chip->arcnet.mark_changed();
     }},
};

}  // namespace

std::span<const window_entry> window_table() { return kWindows; }

std::span<const dialog_entry> dialog_table() { return kDialogs; }

// Copies the rows out of the table in table order, so moving an entry in kWindows moves its menu
// row too. The command in each row was filled in by window_of.
std::vector<view_menu_row> view_menu_rows() {
  std::vector<view_menu_row> rows;
  for (const window_entry& e : kWindows) {
    if (e.menu.text == nullptr) continue;
    rows.push_back(e.menu);
    // Tied to the Source entry's command and not to a position, so the symbol list stays behind
    // that window wherever its entry is moved. It also depends on the Source entry having a menu
    // text, since entries without one are skipped above.
    if (e.command == command::view_source) rows.push_back(kGotoSymbol);
  }
  return rows;
}

// The result is a string of its own, built again on each call, because a hook may answer
// differently for another context. The entry's title must not be null, which rules out stream_only
// entries.
std::string window_title(const window_entry& entry, const view_context& context) {
  return entry.title_of != nullptr ? entry.title_of(entry.title, context) : std::string(entry.title);
}

// The functions in these entries use context.chip directly, so a caller needs a context with a
// chip before it calls run.
const dialog_entry* find_dialog(uint16_t command) {
  for (const dialog_entry& e : kDialogs)
    if (e.command == command && e.run != nullptr) return &e;
  return nullptr;
}

const window_entry* find_window(uint16_t command) {
  // Command 0 marks the stream_only entries. Without this test a search for 0 would answer the
  // TMemBox entry, which has no make function.
  if (command == 0) return nullptr;
  for (const window_entry& e : kWindows)
    if (e.command == command) return &e;
  return nullptr;
}

// Compares the characters of the name, not the pointers, and the first match wins, so two boxes in
// the table must not share a stream name.
const window_entry* find_box_stream(std::string_view stream_name) {
  for (const window_entry& e : kWindows)
    if (stream_name == e.stream_name) return &e;
  return nullptr;
}

// Takes in the stream_only entries as well, since a desktop or dialog box is rebuilt by name
// alone. A box built this way has no context until attach is called on it.
void register_view_boxes() {
  for (const window_entry& e : kWindows) tv::TStreamableTypes::registerType(e.stream_name, e.build);
}

tv::TWindow* open_window(const window_entry& entry, tv::TGroup& desktop, const view_context& context) {
  // A stream_only entry such as TMemBox's has neither, so it ends here before anything is
  // allocated.
  if (entry.make == nullptr || entry.title == nullptr) return nullptr;
  auto* window = new Box_Window(entry);
  window->title = window_title(entry, context);
  tv::TRect interior = window->getExtent();
  // Leaves one cell on each side for the frame: a window of 45 by 9 cells has an interior of 43 by
  // 7.
  interior.grow(-1, -1);
  tv::TScrollBar* v = nullptr;
  tv::TScrollBar* h = nullptr;
  // The bars have to exist before the box, whose constructor takes the pointers. The flag comes
  // from the box type deriving from MyScroller, the same test by which make_box picks the
  // constructor, so a box that gets null bars here does not take them.
  if (entry.scroll_bars) {
    v = window->standardScrollBar(tv::sbVertical | tv::sbHandleKeyboard);
    h = window->standardScrollBar(tv::sbHorizontal | tv::sbHandleKeyboard);
  }
  // The horizontal bar goes first, as make_function declares it; both have the same type, so a
  // swap would still compile. Once inserted, the box belongs to the window and the window to the
  // desktop, so the caller must not delete the pointer it gets.
  window->insert(entry.make(interior, h, v, context));
  desktop.insert(window);
  return window;
}

// Walks the view tree depth first. Called with a desktop, it finds no window at the top level,
// then calls itself for each window, where root is that window and its box is among the views. The
// boxes keep the address of the context, so the context must outlive them.
void attach_boxes(tv::TGroup& root, const view_context& context) {
  auto* window = dynamic_cast<tv::TWindow*>(&root);
  for (tv::TView* v : root.views()) {
    if (auto* box = dynamic_cast<context_box*>(v)) {
      box->attach(&context);
      // A title the file kept from an earlier session is made afresh.
      const window_entry* entry = find_box_stream(v->streamableName());
      // Only an entry with a title hook changes the title; for the others the one read from the
      // stream stays. The window is null when root is a plain group, and the entry is null for a
      // box whose stream name is not in the table.
      if (window != nullptr && entry != nullptr && entry->title_of != nullptr)
        window->title = window_title(*entry, context);
    }
    if (auto* group = dynamic_cast<tv::TGroup*>(v)) attach_boxes(*group, context);
  }
}
