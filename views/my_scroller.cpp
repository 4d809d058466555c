/*
 * Adds full redraws and padded text writes to the library's scroller. Row writes pass from
 * writeRow through the virtual writePadded to write_padded, which MyInterior shares. row_text and
 * from_column return views into the caller's buffer, so that buffer must stay unchanged while the
 * result is in use.
 */
#include "views/my_scroller.h"

#include <algorithm>
#include <cstring>

#include "tv/draw_buffer.h"
#include "tv/scroll_bar.h"

using namespace tv;

MyScroller::MyScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void MyScroller::setState(uint16_t aState, bool enable) {
  TScroller::setState(aState, enable);
  if ((aState & sfExposed) && enable) setLimit(limit.x, limit.y);
}

void MyScroller::scrollDraw() {
  // The scroller redraws only when the offset moved; this view is drawn
  // either way, and once.
  const TPoint before = delta;
  TScroller::scrollDraw();
  if (delta != before) return;
  // While drawLock is set, the draw is only noted in drawFlag.
  if (drawLock)
    drawFlag = true;
  else
    drawView();
}

void MyScroller::writePadded(int x, int y, std::string_view text, int width, int height, uint8_t attr) {
  write_padded(*this, x, y, text, width, height, attr);
}

void MyScroller::writeRow(int x, int y, std::string_view text, uint8_t attr) {
  writePadded(x, y, text, size.x, 1, attr);
}

std::string_view row_text(const char* row, size_t size) {
  // The search is bounded by size, so a row filled to its last character needs no zero.
  const void* end = std::memchr(row, 0, size);
  return {row, end != nullptr ? size_t(static_cast<const char*>(end) - row) : size};
}

std::string_view from_column(std::string_view text, int column) {
  // Column 3 of "abcde" gives "de"; 0 or a negative column gives the whole text, 5 or more
  // nothing.
  if (column <= 0) return text;
  if (size_t(column) >= text.size()) return {};
  return text.substr(size_t(column));
}

void write_padded(TView& view, int x, int y, std::string_view text, int width, int height, uint8_t attr) {
  // Draws never nest, so one line serves every box.
  static TDrawBuffer line;
  // Must come before the loops below, which fill a buffer of fixed size.
  width = std::min(width, TDrawBuffer::kMaxWidth);
  if (width <= 0 || height <= 0) return;
  const int n = std::min(int(text.size()), width);
  for (int i = 0; i < n; ++i) line[i] = TScreenCell{uint8_t(text[size_t(i)]), attr};
  for (int i = n; i < width; ++i) line[i] = TScreenCell{' ', attr};
  view.writeLine(x, y, width, height, line);
}
