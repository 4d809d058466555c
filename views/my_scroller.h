// MyScroller: the base of every scrolling box. It follows its window's right
// and bottom edges, redraws completely whenever a scroll bar moves (a box
// reads the whole machine state again anyway), hands the scroll limit to
// scroll bars that were made or restored after it was set, and writes rows
// padded with blanks so that nothing of an older draw shows through.
//
// A box's own fields are never streamed: read and write are the scroller's.
#pragma once

#include <string_view>

#include "tv/scroller.h"
#include "views/view_context.h"

class MyScroller : public tv::TScroller, public context_box {
 public:
  MyScroller(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar);
  explicit MyScroller(tv::TStreamableInit i) : tv::TScroller(i) {}

  void setState(uint16_t aState, bool enable) override;
  void scrollDraw() override;

  // The text at column x of row y, cut at `width` cells; the rest of the
  // width x height field is blank, all in `attr` (an attribute, as getColor
  // answers it).
  virtual void writePadded(int x, int y, std::string_view text, int width, int height, uint8_t attr);
  // writePadded over the view's width, one row.
  virtual void writeRow(int x, int y, std::string_view text, uint8_t attr);

  // The normal and the selected text attributes of the scroller palette.
  uint8_t normalAttr() const { return mapColor(1); }
  uint8_t highlightAttr() const { return mapColor(2); }
};

// The text of a zero-terminated row of at most `size` characters.
std::string_view row_text(const char* row, size_t size);
// `text` from column `column` on (empty when it is shorter).
std::string_view from_column(std::string_view text, int column);

// The padded write shared by MyScroller and MyInterior.
void write_padded(tv::TView& view, int x, int y, std::string_view text, int width, int height, uint8_t attr);
