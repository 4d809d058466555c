// The one table of the simulator's windows. Each entry gives the command
// that opens the window (views/window_commands.h), its title (or a hook
// that makes it), bounds and help context, its row in the View menu, the
// stream name of its box and the functions that make the box: a new one
// for the command, an empty one for the stream reader. The application's
// command dispatch, its View menu, the stream registration, the desktop
// restore and the help all read this table.
//
// Entries with command 0 are boxes that no window command opens (the
// memory editor of the change dialogs): they are only registered for the
// streams.
//
// Adding a window: write the box (a MyScroller or MyInterior with a
// constructor (bounds, horizontal bar, vertical bar, const view_context&),
// or (bounds, const view_context&) for a MyInterior, a constructor taking
// tv::TStreamableInit, a static `name` and an attach that takes its fields
// from the chip), give it a command in window_commands.h and a topic in the
// help source, then add one line to the table in window_table.cpp:
//   window_of<TCodeBox>(command::view_instruction, "Instructions", {7, 7, 52, 16}, hcInstructionWindow,
//                       {"Instruction", hcInstructionWindow}),
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "help/help_contexts.h"
#include "tv/keys.h"

#include "tv/geometry.h"
#include "tv/streamable.h"
#include "views/my_interior.h"
#include "views/my_scroller.h"
#include "views/view_context.h"
#include "views/window_commands.h"

namespace tv {
class TGroup;
class TScrollBar;
class TView;
class TWindow;
}  // namespace tv

// A row of the View menu: text, hot key and hint, help context (the menu
// entry's, not always the window's), and whether a separator comes first.
struct view_menu_row {
  const char* text = nullptr;  // null: the window has no menu entry
  uint16_t help_context = 0;
  tv::TKeyCode key = tv::kbNoKey;
  const char* hint = "";
  bool separator_before = false;
  uint16_t command = 0;  // filled from the entry
};

struct window_entry {
  // Makes the box on the window's interior; the scroll bars are null for a
  // box that has none.
  using make_function = tv::TView* (*)(const tv::TRect& interior, tv::TScrollBar* hScrollBar,
                                       tv::TScrollBar* vScrollBar, const view_context& context);

  uint16_t command = 0;  // 0: registered for the streams only
  const char* title = nullptr;
  tv::TRect bounds;
  uint16_t help_context = 0;
  const char* stream_name = nullptr;
  tv::TStreamableBuilder build = nullptr;  // the empty box of the stream reader
  make_function make = nullptr;
  bool scroll_bars = false;  // the box scrolls: the window gets both standard bars
  view_menu_row menu;
  // Makes the title from `title` when it says more (the Serial terminal's
  // names its pseudo-terminal); null: `title`.
  std::string (*title_of)(const char* title, const view_context& context) = nullptr;
};

template <class Box>
tv::TView* make_box(const tv::TRect& interior, tv::TScrollBar* h, tv::TScrollBar* v, const view_context& context) {
  if constexpr (std::is_base_of_v<MyScroller, Box>)
    return new Box(interior, h, v, context);
  else
    return new Box(interior, context);
}

template <class Box>
tv::TStreamable* build_box() {
  return new Box(tv::streamableInit);
}

// The entry of a window on a Box.
template <class Box>
constexpr window_entry window_of(uint16_t command, const char* title, tv::TRect bounds, uint16_t help_context,
                                 view_menu_row menu = {},
                                 std::string (*title_of)(const char*, const view_context&) = nullptr) {
  menu.command = command;
  return {command,   title,           bounds,         help_context,
          Box::name, &build_box<Box>, &make_box<Box>, std::is_base_of_v<MyScroller, Box>,
          menu,      title_of};
}

// The entry of a box that only the streams know.
template <class Box>
constexpr window_entry stream_only(uint16_t help_context = 0) {
  return {0,  nullptr, {}, help_context, Box::name, &build_box<Box>, nullptr, std::is_base_of_v<MyScroller, Box>,
          {}, nullptr};
}

// The change dialogs of the Edit menu: the application sets its help
// context to the entry's, runs the dialog modally and redraws the desktop
// after it, whatever the result.
struct dialog_entry {
  uint16_t command = 0;
  uint16_t help_context = 0;
  void (*run)(const view_context& context) = nullptr;
};
std::span<const dialog_entry> dialog_table();
const dialog_entry* find_dialog(uint16_t command);

// The whole table.
std::span<const window_entry> window_table();
// The View menu in its order: the table's rows, and the symbol list after
// the Source window.
std::vector<view_menu_row> view_menu_rows();
// The title of an entry's window in this session.
std::string window_title(const window_entry& entry, const view_context& context);
// The entry for a command or a stream name; null when there is none.
const window_entry* find_window(uint16_t command);
const window_entry* find_box_stream(std::string_view stream_name);

// Registers every box of the table under its stream name (once at program
// start, before the application exists; again does no harm).
void register_view_boxes();

// Builds the window of an entry with its box and inserts it in front of the
// other windows of `desktop`; a new window every time. Answers the window
// (null when the entry makes no window).
tv::TWindow* open_window(const window_entry& entry, tv::TGroup& desktop, const view_context& context);

// Gives every box in `root` (a desktop just read from a stream, say) the
// context; each box takes its fields from the chip again. The windows of
// entries with a title hook get this session's title.
void attach_boxes(tv::TGroup& root, const view_context& context);
