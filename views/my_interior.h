// MyInterior: the base of the boxes that do not scroll (the memory editor of
// the change dialogs, the memory info window). It follows its owner's right
// and bottom edges and has the same padded writes as MyScroller; it streams
// as a plain view.
#pragma once

#include <string_view>

#include "tv/view.h"
#include "views/view_context.h"

class MyInterior : public tv::TView, public context_box {
 public:
  explicit MyInterior(const tv::TRect& bounds);
  explicit MyInterior(tv::TStreamableInit i) : tv::TView(i) {}

  virtual void writePadded(int x, int y, std::string_view text, int width, int height, uint8_t attr);
  virtual void writeRow(int x, int y, std::string_view text, uint8_t attr);
};
