#include "views/window_table.h"

#include <cstring>
#include <vector>

#include "tv/group.h"
#include "tv/scroll_bar.h"
#include "views/box_window.h"
#include "views/data_box.h"

namespace {

// In the order of the View menu; then the boxes only the streams know.
const window_entry kWindows[] = {
    // 140 Instructions
    // 141 History
    // 143 Code memory
    // 145 External data memory
    window_of<TIDataBox>(144, "Internal data memory", {7, 7, 52, 16}, 35),
    // 146 SFR memory
    // 142 SFR
    // 155 SFR bit
    // 148 Registers
    // 147 Stack
    // 151 local 20010 Registers
    // 152 local Page memory
    // 153 Remote node Registers
    // 150 Processor Status
    // 154 TEMP window
    // network status
    // memoryBox
};

// The Edit menu's change dialogs.
const std::vector<dialog_entry> kDialogs = {
    // 134 code memory, 132 external, 131 internal, 133 SFR, 130 SFR's symbolic
    // 136 ArcNet Registers, 135 ArcNet Pages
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
