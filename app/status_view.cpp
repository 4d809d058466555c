#include "app/status_view.h"

#include <algorithm>
#include <cstring>

#include "tv/draw_buffer.h"

TStatusView::TStatusView(const tv::TRect& bounds) : tv::TView(bounds) {
  length_ = 19;
  std::memset(text_, ' ', static_cast<size_t>(length_));
}

void TStatusView::draw() {
  tv::TDrawBuffer b;
  const uint8_t color = mapColor(4);
  const int width = std::min(size.x, tv::TDrawBuffer::kMaxWidth);
  b.moveChar(0, ' ', color, width);
  b.moveStr(0, text(), color);
  writeBuf(0, 0, width, 1, b);
}

void TStatusView::setText(std::string_view text) {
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
  for (int i = 0; i < 8; ++i) t[3 + i] = kHex[(software_clock >> (28 - 4 * i)) & 0xF];
  for (int i = 0; i < 4; ++i) t[16 + i] = kHex[(pc >> (12 - 4 * i)) & 0xF];
  setText(std::string_view(t, sizeof t));
}
