#include "views/window_table.h"

#include <cstring>
#include <vector>

#include "tv/group.h"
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

// In the order of the View menu; then the boxes only the streams know.
const window_entry kWindows[] = {
    window_of<TCodeBox>(140, "Instructions", {7, 7, 52, 16}, 33),
    window_of<ThistoryBox>(141, "History", {7, 7, 52, 16}, 1),
    window_of<TCDataBox>(143, "Code memory", {7, 7, 52, 16}, 1),
    window_of<TEDataBox>(145, "External data memory", {7, 7, 52, 16}, 37),
    window_of<TIDataBox>(144, "Internal data memory", {7, 7, 52, 16}, 35),
    window_of<TSFRDataBox>(146, "SFR memory", {7, 7, 52, 16}, 1),
    window_of<TSfrBox>(142, "SFR", {7, 6, 52, 20}, 39),
    window_of<TSfrBitBox>(155, "SFR bit", {7, 6, 52, 20}, 1),
    window_of<TRegsBox>(148, "Registers", {7, 7, 31, 19}, 1),
    window_of<TStackBox>(147, "Stack", {7, 7, 31, 19}, 41),
    window_of<TReg20010Box>(151, "local 20010 Registers", {7, 7, 52, 21}, 1),
    window_of<TPageBox>(152, "local Page memory", {7, 7, 52, 16}, 1),
    window_of<TSIM_ARCNETBox>(153, "Remote node Registers", {7, 7, 52, 21}, 1),
    window_of<TProcStatBox>(150, "Processor Status", {7, 7, 50, 15}, 1),
    window_of<TTEMPBox>(154, "TEMP window", {7, 6, 52, 20}, 1),
    // No menu entry: the status line's Alt-N gives 149.
    window_of<TSimNwStatBox>(149, "Network Status", {7, 7, 50, 15}, 1),
    window_of<TSerialTerminalBox>(156, "Serial terminal", {7, 3, 79, 21}, 78),
    // After the separator at the end of the View menu.
    window_of<TSourceBox>(158, "Source", {7, 2, 77, 20}, 79),
    stream_only<TMemBox>(),
};

// The Edit menu's change dialogs.
const std::vector<dialog_entry> kDialogs = {
    {134, kChangeCode.help_context,
     [](const view_context& c) { run_change_memory_dialog(kChangeCode, c.chip->code); }},
    {132, kChangeExternal.help_context,
     [](const view_context& c) { run_change_memory_dialog(kChangeExternal, c.chip->external_data); }},
    {131, kChangeInternal.help_context,
     [](const view_context& c) { run_change_memory_dialog(kChangeInternal, c.chip->internal_data); }},
    {133, kChangeSfr.help_context, [](const view_context& c) { run_change_memory_dialog(kChangeSfr, c.chip->sfr); }},
    {130, 20, [](const view_context& c) { run_sfr_dialog(*c.chip); }},
    {136, 20, [](const view_context& c) { run_reg20010_dialog(c.chip->arcnet); }},
    {135, kChangePage.help_context,
     [](const view_context& c) { run_change_memory_dialog(kChangePage, c.chip->arcnet.page_memory); }},
};

}  // namespace

std::span<const window_entry> window_table() { return kWindows; }

std::span<const dialog_entry> dialog_table() { return kDialogs; }

const dialog_entry* find_dialog(uint16_t command) {
  for (const dialog_entry& e : kDialogs)
    if (e.command == command && e.run != nullptr) return &e;
  return nullptr;
}

const window_entry* find_window(uint16_t command) {
  if (command == 0) return nullptr;
  for (const window_entry& e : kWindows)
    if (e.command == command) return &e;
  return nullptr;
}

const window_entry* find_box_stream(std::string_view stream_name) {
  for (const window_entry& e : kWindows)
    if (stream_name == e.stream_name) return &e;
  return nullptr;
}

void register_view_boxes() {
  for (const window_entry& e : kWindows) tv::TStreamableTypes::registerType(e.stream_name, e.build);
}

tv::TWindow* open_window(const window_entry& entry, tv::TGroup& desktop, const view_context& context) {
  if (entry.make == nullptr || entry.title == nullptr) return nullptr;
  auto* window = new Box_Window(entry);
  tv::TRect interior = window->getExtent();
  interior.grow(-1, -1);
  tv::TScrollBar* v = nullptr;
  tv::TScrollBar* h = nullptr;
  if (entry.scroll_bars) {
    v = window->standardScrollBar(tv::sbVertical | tv::sbHandleKeyboard);
    h = window->standardScrollBar(tv::sbHorizontal | tv::sbHandleKeyboard);
  }
  window->insert(entry.make(interior, h, v, context));
  desktop.insert(window);
  return window;
}

void attach_boxes(tv::TGroup& root, const view_context& context) {
  for (tv::TView* v : root.views()) {
    if (auto* box = dynamic_cast<context_box*>(v)) box->attach(&context);
    if (auto* group = dynamic_cast<tv::TGroup*>(v)) attach_boxes(*group, context);
  }
}
