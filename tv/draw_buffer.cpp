/*
 * Fills and copies runs of screen cells in one line, cutting each run to columns 0 to kMaxWidth -
 * 1, so a run may start left of the line or reach past its end.
 */
#include "tv/draw_buffer.h"

#include <algorithm>

namespace tv {

void TDrawBuffer::moveChar(int indent, uint8_t c, uint8_t attr, int count) {
  if (indent < 0) {
    count += indent;
    indent = 0;
  }
  // With indent -3 and count 10 the lines above leave count 7 at column 0. A negative count
  // becomes an empty run.
  const int end = std::min(kMaxWidth, indent + std::max(count, 0));
  if (c && attr) {
    std::fill(cells_ + indent, cells_ + std::max(indent, end), TScreenCell{c, attr});
    return;
  }
  for (int i = indent; i < end; ++i) {
    if (c) cells_[i].ch = c;
    if (attr) cells_[i].attr = attr;
  }
}

int TDrawBuffer::moveStr(int indent, std::string_view text, uint8_t attr) {
  // The part of the text that lands inside the line.
  using wide = long long;
  // Computed in long long, since kMaxWidth minus a very negative indent would overflow an int.
  const wide room = std::max(wide{0}, wide{kMaxWidth} - indent);
  const int last = int(std::min(wide(text.size()), room));
  // Characters left of column 0 are skipped: indent -2 starts at the third character.
  const int first = int(std::min(std::max(wide{0}, -wide{indent}), wide{last}));
  for (int k = first; k < last; ++k) {
    TScreenCell& cell = cells_[indent + k];
    cell.ch = uint8_t(text[size_t(k)]);
    if (attr) cell.attr = attr;
  }
  return last;
}

int TDrawBuffer::moveCStr(int indent, std::string_view text, TAttrPair attrs) {
  int written = 0;
  bool high = false;
  for (char ch : text) {
    if (ch == '~') {
      high = !high;
      continue;
    }
    const int i = indent + written++;
    if (i < 0) continue;
    if (i >= kMaxWidth) {
      // Takes back the count for the character that did not fit.
      --written;
      break;
    }
    cells_[i].ch = uint8_t(ch);
    cells_[i].attr = high ? attrs.highlight : attrs.normal;
  }
  return written;
}

void TDrawBuffer::moveBuf(int indent, const TScreenCell* cells, int count) {
  for (int k = 0; k < count; ++k) {
    const int i = indent + k;
    if (i < 0) continue;
    if (i >= kMaxWidth) break;
    cells_[i] = cells[k];
  }
}

int cstrLen(std::string_view text) { return int(text.size() - size_t(std::count(text.begin(), text.end(), '~'))); }

}  // namespace tv
