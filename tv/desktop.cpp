/*
 * Keeps a background view behind the windows and arranges those that are visible and tileable.
 * cascade and tile both take their windows from tileable(), front to back, and check the smallest
 * resulting size before moving any, so a refusal changes nothing. The window-switching commands
 * are handled after the group has had the event.
 */
#include "tv/desktop.h"

#include <cmath>

#include "tv/window.h"

namespace tv {

namespace {
const uint8_t cpBackground[1] = {1};
}

TBackground::TBackground(const TRect& bounds, uint8_t aPattern) : TView(bounds), pattern(aPattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

TPalette TBackground::getPalette() const { return TPalette(cpBackground); }

void TBackground::draw() {
  static TDrawBuffer b;  // filled in full below; draws do not nest
  b.moveChar(0, pattern, mapColor(1), size.x);
  writeLine(0, 0, size.x, size.y, b);
}

// A virtual base, so it is built before TDeskTop's constructor body reads createBackground. A
// derived class can name another factory; a null one, or one returning null, gives no background.
TDeskTopInit::TDeskTopInit() : createBackground(&TDeskTop::initBackground) {}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  if (createBackground) {
    background = createBackground(getExtent());
    if (background) insert(background);
  }
}

TBackground* TDeskTop::initBackground(TRect bounds) { return new TBackground(bounds, defaultBkgrnd); }

std::vector<TView*> TDeskTop::tileable() const {
  std::vector<TView*> list;
  for (TView* v : views())
    if ((v->options & ofTileable) && (v->state & sfVisible)) list.push_back(v);
  return list;
}

void TDeskTop::cascade(const TRect& r) {
  const std::vector<TView*> list = tileable();
  if (list.empty()) return;
  const int n = int(list.size());
  // The front window is the smallest, as all share the bottom right corner: three windows in 80 by
  // 23 leave it 78 by 21.
  if (r.width() - (n - 1) < minWinSize.x || r.height() - (n - 1) < minWinSize.y) {
    tileError();
    return;
  }
  // The back window at the top left, each one in front one cell further in.
  for (int k = 0; k < n; ++k) {
    const int off = n - 1 - k;
    list[size_t(k)]->locate(TRect(r.a.x + off, r.a.y + off, r.b.x, r.b.y));
  }
}

void TDeskTop::tile(const TRect& r) {
  const std::vector<TView*> list = tileable();
  if (list.empty()) return;
  const int n = int(list.size());
  int cols = 1;
  while (cols * cols < n) ++cols;
  // cols is the smallest number whose square holds n, and the rightmost columns take the extra
  // windows. Five windows give cols 3, base 1, extra 2, so 1, 2 and 2 rows.
  const int base = n / cols, extra = n % cols;
  auto rowsIn = [&](int c) { return base + (c >= cols - extra ? 1 : 0); };
  const int maxRows = base + (extra ? 1 : 0);
  if (r.width() / cols < minWinSize.x || r.height() / maxRows < minWinSize.y) {
    tileError();
    return;
  }
  // Column by column, the front window in the top left corner.
  int k = 0;
  for (int c = 0; c < cols; ++c) {
    const int rows = rowsIn(c);
    // Edges are scaled from the whole width, so neighbours meet exactly and rounding leaves no
    // gap: 80 cells in 3 columns split at 26 and 53.
    const int x0 = r.a.x + r.width() * c / cols, x1 = r.a.x + r.width() * (c + 1) / cols;
    for (int i = 0; i < rows; ++i, ++k) {
      const int y0 = r.a.y + r.height() * i / rows, y1 = r.a.y + r.height() * (i + 1) / rows;
      list[size_t(k)]->locate(TRect(x0, y0, x1, y1));
    }
  }
}

void TDeskTop::handleEvent(TEvent& event) {
  TGroup::handleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      if (valid(cmReleasedFocus)) selectNext(false);
      clearEvent(event);
      break;
    case cmPrev:
      // Directly in front of the background is the rearmost place a window can take without being
      // hidden by it.
      if (valid(cmReleasedFocus) && current && current != background) current->putInFrontOf(background);
      clearEvent(event);
      break;
    default: break;
  }
}

}  // namespace tv
