/*
 * Keeps a short text and paints it across the view in one colour, with blanks after its end.
 * Callers hand text to setText, directly or through setPosition, and setText calls drawView only
 * when the visible part changes.
 */
#include "app/status_view.h"

#include <algorithm>
#include <cstring>

TStatusView::TStatusView(const tv::TRect& bounds) : tv::TView(bounds) {
  length_ = 19;
  std::memset(text_, ' ', static_cast<size_t>(length_));
}

void TStatusView::draw() {
  // A row of cells of its own instead of a whole draw buffer: a run draws
  // the position field often.
  const uint8_t color = mapColor(4);
  constexpr int kChunk = kMaxText + 1;
  tv::TScreenCell cells[kChunk];
  for (int x = 0; x < size.x; x += kChunk) {
    // A view 100 columns wide is written as 80 cells, then 20.
    const int n = std::min(kChunk, size.x - x);
    for (int i = 0; i < n; ++i) {
      const int at = x + i;
      cells[i] = {at < length_ ? static_cast<uint8_t>(text_[at]) : static_cast<uint8_t>(' '), color};
    }
    writeBuf(x, 0, n, 1, cells);
  }
}

void TStatusView::setText(std::string_view text) {
  // At most 79, which leaves text_[n] room for the terminator; a negative width counts as 0.
  const int width = std::clamp(size.x, 0, kMaxText);
  const int n = std::min(static_cast<int>(text.size()), width);
  // Only the part the view can show counts.
  const int shown = std::min(length_, width);
  if (n == shown && std::memcmp(text_, text.data(), static_cast<size_t>(n)) == 0) return;
  std::memcpy(text_, text.data(), static_cast<size_t>(n));
  text_[n] = '\0';
  length_ = n;
  drawView();
}

void TStatusView::setPosition(uint32_t software_clock, uint16_t pc) {
  static const char kHex[] = "0123456789ABCDEF";
  char t[20] = {'S', 'C', '=', 0, 0, 0, 0, 0, 0, 0, 0, ' ', ' ', 'P', 'C', '=', 0, 0, 0, 0};
  // Highest digit first: the shift runs from 28 down to 0.
  for (int i = 0; i < 8; ++i) t[3 + i] = kHex[(software_clock >> (28 - 4 * i)) & 0xF];
  for (int i = 0; i < 4; ++i) t[16 + i] = kHex[(pc >> (12 - 4 * i)) & 0xF];
  // t has no terminator, so its length is passed.
  setText(std::string_view(t, sizeof t));
}
