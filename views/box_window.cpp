/*
 * Turns a window table entry into a desktop window, keeping TWindow's other option bits.
 */
#include "views/box_window.h"

#include "views/window_table.h"

using namespace tv;

Box_Window::Box_Window(const window_entry& entry) : TWindow(entry.bounds, entry.title, wnNoNumber) {
  options |= ofTileable;
  options &= static_cast<uint16_t>(~ofBuffered);
  helpCtx = entry.help_context;
}
