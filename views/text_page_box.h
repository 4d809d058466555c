// The base of the state boxes that format fixed text layouts: each draw
// clears the shared line page, lets the box format its rows into page rows 0
// onward, and writes the visible part in the normal colour. Which scroll
// offsets choose the visible part differs by box.
#pragma once

#include "views/my_scroller.h"

class TTextPageBox : public MyScroller {
 public:
  enum class offsets : uint8_t { both, horizontal, none };

  TTextPageBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
               const view_context& context, offsets used);
  TTextPageBox(tv::TStreamableInit i, offsets used) : MyScroller(i), used_(used) {}

  void draw() override;

 protected:
  // Formats the box's rows into the line page (already cleared).
  virtual void formatPage(chip_type& chip) = 0;

 private:
  offsets used_;
};
