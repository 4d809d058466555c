// The output half of the terminal: colours, glyphs, the damage-tracked
// flush and the cursor.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <unistd.h>

#include <curses.h>

#include "tv/cp437.h"
#include "tv/terminal.h"
#include "tv/terminal_cells.h"

namespace tv {

static_assert(sizeof(TScreenCell) == 2, "rows are compared as bytes");

void TTerminal::initColors() {
  const bool has = has_colors();
  if (has) start_color();
  const int colors = has ? COLORS : 0;
  const int pairs = has ? COLOR_PAIRS : 0;
  TColorMode mode = TTerminalPalette::chooseMode(has, colors, pairs, std::getenv("KORVAN_VIDEO"));
  // Where the terminal has more than its 16 basic colours (whose shades
  // are its own: xterm's grey is E5E5E5) the classic shades are used.
  const bool rgb = tigetflag("RGB") > 0;
  palette_ = TTerminalPalette(mode, colors, pairs, TTerminalPalette::depthOf(colors, rgb));
  if (palette_.mode() != TColorMode::color) return;
  // Pair 0 is grey on black whatever the terminal's own default is.
  assume_default_colors(palette_.color(7), palette_.color(0));
  for (int p = 1; p < palette_.pairCount(); ++p) init_extended_pair(p, palette_.pairFg(p), palette_.pairBg(p));
}

void TTerminal::initGlyphs() {
  for (int c = 0; c < 256; ++c) {
    wchar_t w = utf8_ ? wchar_t(kCp437ToUnicode[c]) : wchar_t(kCp437ToAscii[c]);
    // A glyph the terminal would not show in exactly one cell would shift
    // the rest of the row.
    if (utf8_ && ::wcwidth(w) != 1) w = wchar_t(kCp437ToAscii[c]);
    glyph_[c] = w;
  }
  glyph_[0] = L' ';
}

void TTerminal::setCursor(TPoint where, TCursorShape shape) {
  cursorWhere_ = where;
  cursorShape_ = shape;
}

void TTerminal::flush(const TScreenBuffer& buffer) {
  lastFlushCells_ = 0;
  if (suspended_ || closed_) return;
  const int w = buffer.width(), h = buffer.height();
  if (!row_) row_ = std::make_unique<RowCells>();
  if (buffer.size() != shownSize_) {
    shown_.assign(size_t(w) * size_t(h), TScreenCell{});
    shownSize_ = buffer.size();
    fullRepaint_ = true;
  }
  if (fullRepaint_) {
    // Whatever lies outside the buffer is blank.
    attr_set(A_NORMAL, 0, nullptr);
    erase();
  }
  const int cols = std::min(w, COLS), lines = std::min(h, LINES);
  if (int(row_->cells.size()) < cols) row_->cells.resize(size_t(cols));
  wchar_t text[2] = {0, 0};
  for (int y = 0; y < lines; ++y) {
    const TScreenCell* src = buffer.row(y);
    TScreenCell* seen = shown_.data() + size_t(y) * size_t(w);
    if (!fullRepaint_ && std::memcmp(src, seen, size_t(cols) * sizeof(TScreenCell)) == 0) continue;
    int x = 0;
    while (x < cols) {
      if (!fullRepaint_ && seen[x] == src[x]) {
        ++x;
        continue;
      }
      // A run of changed cells goes out in one call.
      const int start = x;
      int n = 0;
      while (x < cols && (fullRepaint_ || !(seen[x] == src[x]))) {
        seen[x] = src[x];
        const TRendition& r = palette_[src[x].attr];
        attr_t a = A_NORMAL;
        if (r.flags & TRendition::bold) a |= A_BOLD;
        if (r.flags & TRendition::reverse) a |= A_REVERSE;
        if (r.flags & TRendition::underline) a |= A_UNDERLINE;
        text[0] = glyph_[src[x].ch];
        setcchar(&row_->cells[size_t(n)], text, a, r.pair, nullptr);
        ++n;
        ++x;
      }
      mvadd_wchnstr(y, start, row_->cells.data(), n);
      lastFlushCells_ += n;
    }
  }
  const bool cursorMoved = cursorWhere_ != appliedWhere_ || cursorShape_ != appliedShape_;
  if (lastFlushCells_ == 0 && !fullRepaint_ && !cursorMoved) return;  // nothing to send
  if (fullRepaint_) clearok(curscr, TRUE);
  fullRepaint_ = false;
  appliedWhere_ = cursorWhere_;
  appliedShape_ = cursorShape_;
  applyCursor();
  wnoutrefresh(stdscr);
  doupdate();
  // The cursor shape goes out after the library's own output.
  if (cursorEscapes_ && cursorShape_ != TCursorShape::hidden && (!sentShapeValid_ || sentShape_ != cursorShape_)) {
    writeRaw(cursorShape_ == TCursorShape::block ? "\x1b[1 q" : "\x1b[3 q");
    sentShape_ = cursorShape_;
    sentShapeValid_ = true;
  }
}

void TTerminal::applyCursor() {
  const bool inside = cursorWhere_.x >= 0 && cursorWhere_.y >= 0 && cursorWhere_.x < COLS && cursorWhere_.y < LINES;
  if (cursorShape_ == TCursorShape::hidden || !inside) {
    curs_set(0);
    return;
  }
  // Without shape escapes, "very visible" is the nearest to a block.
  curs_set(cursorShape_ == TCursorShape::block && !cursorEscapes_ ? 2 : 1);
  move(cursorWhere_.y, cursorWhere_.x);
}

}  // namespace tv
