#include "tv/menu_box.h"

#include <algorithm>

namespace tv {

namespace {
constexpr uint8_t kSubMenuMark = 0x10;  // a right-pointing triangle

int itemTextWidth(const TMenuItem& item) {
  int w = cstrLen(item.name);
  if (!item.param.empty())
    w += 2 + int(item.param.size());
  else if (item.isSubMenu())
    w += 2 + 1;
  return w;
}
}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> aMenu) : TMenuView(bounds, std::move(aMenu)) {
  state |= sfShadow;
}

TRect TMenuBox::boundsFor(const TMenu& m, TPoint where, const TRect& limits) {
  int w = 10;
  for (const TMenuItem& item : m.items) w = std::max(w, itemTextWidth(item) + 4);
  const int h = int(m.items.size()) + 2;
  TRect r(where.x, where.y, where.x + w, where.y + h);
  // Shifts left just far enough, but not past the left limit. With limits 0 to 80, a box from 70
  // to 98 moves by -18 to 52. One from 10 to 100 moves only by -10 and still sticks out on the
  // right.
  if (r.b.x > limits.b.x) r.move(std::max(limits.b.x - r.b.x, limits.a.x - r.a.x), 0);
  if (r.b.y > limits.b.y) r.move(0, std::max(limits.b.y - r.b.y, limits.a.y - r.a.y));
  return r;
}

// Disabled items are returned like others, so callers test for them.
int TMenuBox::itemAt(TPoint local) const {
  if (!menu || local.x < 1 || local.x >= size.x - 1) return -1;
  const int i = local.y - 1;
  if (i < 0 || i >= int(menu->items.size())) return -1;
  return menu->items[size_t(i)].isSeparator() ? -1 : i;
}

void TMenuBox::draw() {
  const uint8_t cNormal = mapColor(1), cDisabled = mapColor(2), cShortcut = mapColor(3);
  const uint8_t cSelected = mapColor(4), cSelDisabled = mapColor(5), cSelShortcut = mapColor(6);
  const int w = size.x;
  TDrawBuffer b;

  auto frameLine = [&](uint8_t left, uint8_t fill, uint8_t right) {
    b.moveChar(0, fill, cNormal, w);
    b.putChar(0, left);
    b.putChar(w - 1, right);
  };

  frameLine(0xDA, 0xC4, 0xBF);
  writeBuf(0, 0, w, 1, b);
  int y = 1;
  if (menu) {
    for (size_t i = 0; i < menu->items.size() && y < size.y - 1; ++i, ++y) {
      const TMenuItem& item = menu->items[i];
      if (item.isSeparator()) {
        frameLine(0xC3, 0xC4, 0xB4);
      } else {
        const bool sel = int(i) == current;
        const bool dis = itemDisabled(item);
        const uint8_t text = sel ? (dis ? cSelDisabled : cSelected) : (dis ? cDisabled : cNormal);
        const uint8_t hot = dis ? text : (sel ? cSelShortcut : cShortcut);
        b.moveChar(0, ' ', text, w);
        b.putChar(0, 0xB3);
        // The fill above coloured the whole row, so the frame cells get their normal colour back.
        b.putAttribute(0, cNormal);
        b.putChar(w - 1, 0xB3);
        b.putAttribute(w - 1, cNormal);
        b.moveCStr(2, item.name, TAttrPair{text, hot});
        // A hint takes the place of the submenu mark; both end in column w - 3.
        if (!item.param.empty())
          b.moveStr(w - 2 - int(item.param.size()), item.param, text);
        else if (item.isSubMenu())
          b.putChar(w - 3, kSubMenuMark);
      }
      writeBuf(0, y, w, 1, b);
    }
  }
  for (; y < size.y - 1; ++y) {
    frameLine(0xB3, ' ', 0xB3);
    writeBuf(0, y, w, 1, b);
  }
  frameLine(0xC0, 0xC4, 0xD9);
  writeBuf(0, size.y - 1, w, 1, b);
}

TStreamable* TMenuBox::build() { return new TMenuBox(streamableInit); }

}  // namespace tv
