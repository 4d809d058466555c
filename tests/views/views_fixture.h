// The simulator's windows on the in-memory screen: a framework program, a
// freshly reset chip and the context the boxes read it through. Windows are
// opened from the window table as the application does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tv/application.h"
#include "tv/frame.h"
#include "tv/memory_screen.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"
#include "views/window_table.h"

namespace views_test {

using namespace tv;

class ViewsTest : public ::testing::Test {
 protected:
  explicit ViewsTest(int w = 80, int h = 25) : screen(w, h), app(TPlatform{screen, screen, clock}) {
    chip.reset();
    context.chip = &chip;
    register_view_boxes();
  }

  // A new window of the command's table entry, in front.
  TWindow* open(uint16_t command) {
    const window_entry* e = find_window(command);
    if (e == nullptr) {
      ADD_FAILURE() << "no window for command " << command;
      return nullptr;
    }
    return open_window(*e, *TProgram::deskTop, context);
  }

  // The box of a window: its one view that is neither frame nor scroll bar.
  template <class Box>
  static Box* boxOf(TWindow* w) {
    for (TView* v : w->views())
      if (auto* b = dynamic_cast<Box*>(v)) return b;
    ADD_FAILURE() << "no box of that kind";
    return nullptr;
  }

  // Draws everything and shows it.
  void show() {
    app.redraw();
    app.flushScreen();
  }

  // Row r of the box's interior as shown (characters of the character
  // set), trailing blanks dropped.
  std::string boxRow(const TView* box, int r) {
    const TPoint at = box->makeGlobal({0, r});
    std::string s = screen.rawRow(at.y).substr(size_t(at.x), size_t(box->size.x));
    return s.erase(s.find_last_not_of(' ') + 1);
  }
  std::string boxRows(const TView* box) {
    std::string all;
    for (int r = 0; r < box->size.y; ++r) all += boxRow(box, r) + "\n";
    return all;
  }
  uint8_t boxAttr(const TView* box, int x, int r) {
    const TPoint at = box->makeGlobal({x, r});
    return screen.attrAt(at.x, at.y);
  }

  // Sends a key to a box as its focused window would.
  void key(TView* box, TKeyCode code) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = code;
    box->handleEvent(e);
  }

  TMemoryScreen screen;
  TManualClock clock;
  // The chip outlives the windows: closing the desktop sends its boxes
  // events that read it.
  proc20051 chip;
  view_context context;
  TApplication app;
};

}  // namespace views_test
