// The window of every box of the window table: a plain window with the
// entry's bounds, title and help context, no number, tileable and not
// buffered, so that every redraw goes straight to the screen. It adds
// nothing but its constructor and streams as a plain window.
#pragma once

#include "tv/window.h"

struct window_entry;

class Box_Window : public tv::TWindow {
 public:
  explicit Box_Window(const window_entry& entry);
};
