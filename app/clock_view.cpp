/*
 * Formats a time into eight characters and redraws the view only when they differ from the text
 * last shown.
 */
#include "app/clock_view.h"

#include <cstring>

#include "tv/draw_buffer.h"

namespace {

void two_digits(char* out, int value) {
  // Out of range, the sums below would not give digits, so such a value shows as 00; 7 gives "07".
  if (value < 0 || value > 99) value = 0;
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

TClockView::TClockView(const tv::TRect& bounds) : tv::TView(bounds) {}

void TClockView::draw() {
  tv::TDrawBuffer b;
  const uint8_t color = mapColor(2);
  b.moveChar(0, ' ', color, size.x);
  b.moveStr(0, std::string_view(shown_, 8), color);
  writeBuf(0, 0, size.x, 1, b);
}

void TClockView::update(const std::tm& now) {
  two_digits(current_, now.tm_hour);
  current_[2] = ':';
  two_digits(current_ + 3, now.tm_min);
  current_[5] = ':';
  two_digits(current_ + 6, now.tm_sec);
  if (std::memcmp(current_, shown_, 8) == 0) return;
  // The copy comes before drawView because draw reads shown_.
  std::memcpy(shown_, current_, 8);
  drawView();
}
