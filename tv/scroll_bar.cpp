/*
 * Shows a value as an indicator on a track and turns mouse, wheel and keys into new values. Input
 * paths end in setValue and so in setParams, which clamps, stores, redraws and tells the owner.
 * partAt and scrollStep share the numbering of the parts, and dragging inverts the arithmetic of
 * indicatorPos.
 */
#include "tv/scroll_bar.h"

#include <algorithm>

#include "tv/group.h"

namespace tv {

namespace {
const uint8_t cpScrollBar[3] = {4, 5, 5};
// minus arrow, plus arrow, track, indicator
constexpr uint8_t kVChars[4] = {0x1E, 0x1F, 0xB1, 0xFE};
constexpr uint8_t kHChars[4] = {0x11, 0x10, 0xB1, 0xFE};
}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  // A vertical bar moves with the owner's right edge and stretches with its bottom; a horizontal
  // one moves with the bottom and stretches to the right.
  growMode = vertical() ? uint8_t(gfGrowLoX | gfGrowHiX | gfGrowHiY) : uint8_t(gfGrowLoY | gfGrowHiX | gfGrowHiY);
  eventMask |= evMouseWheel;
}

TPalette TScrollBar::getPalette() const { return TPalette(cpScrollBar); }

int TScrollBar::indicatorPos() const {
  const int len = vertical() ? size.y : size.x;
  const int track = len - 3;  // cells the indicator can take beyond the first
  // A bar without room to move or an empty range keeps the first cell; this also avoids a division
  // by zero.
  if (track <= 0 || maxVal <= minVal) return 1;
  // Rounded to the nearest cell, in 64 bits against overflow. With len 10 and value 50 of 0..100:
  // 1 + (50 * 7 + 50) / 100 = 5; value 100 gives 8, the cell before the plus arrow.
  return 1 + int((int64_t(value - minVal) * track + (maxVal - minVal) / 2) / (maxVal - minVal));
}

void TScrollBar::draw() {
  const bool v = vertical();
  const int len = v ? size.y : size.x;
  if (len <= 0) return;
  const uint8_t* ch = v ? kVChars : kHChars;
  static TDrawBuffer b;  // filled in full below; draws do not nest
  b.moveChar(0, ch[2], mapColor(1), len);
  if (len >= 3) b.moveChar(indicatorPos(), ch[3], mapColor(3), 1);
  b.moveChar(0, ch[0], mapColor(2), 1);
  if (len >= 2) b.moveChar(len - 1, ch[1], mapColor(2), 1);
  if (v)
    writeBuf(0, 0, 1, len, b);
  else
    writeBuf(0, 0, len, 1, b);
}

void TScrollBar::scrollDraw() { message(owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::scrollStep(int part) {
  // Bit 1 of a part means page, bit 0 means forward: sbPageUp (6) gives -pgStep, sbDownArrow (5)
  // gives +arStep.
  const int step = (part & 2) ? pgStep : arStep;
  return (part & 1) ? step : -step;
}

void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
  // The maximum is raised first, since std::clamp needs min <= max.
  aMax = std::max(aMax, aMin);
  aValue = std::clamp(aValue, aMin, aMax);
  const int old = value;
  const bool redraw = value != aValue || minVal != aMin || maxVal != aMax;
  value = aValue;
  minVal = aMin;
  maxVal = aMax;
  pgStep = aPgStep;
  arStep = aArStep;
  if (redraw) drawView();
  // Sent after all fields are stored, so the owner sees the new state, and only for a changed
  // value: setting the same value again from its handler ends there. A smaller range can change
  // the value too.
  if (old != value) scrollDraw();
}

int TScrollBar::partAt(TPoint local) const {
  const bool v = vertical();
  const int len = v ? size.y : size.x;
  const int p = v ? local.y : local.x;
  const int base = v ? sbUpArrow : sbLeftArrow;
  if (p <= 0) return base;  // minus arrow
  if (p >= len - 1) return base + 1;  // plus arrow
  const int pos = indicatorPos();
  if (p == pos) return sbIndicator;
  return base + (p < pos ? 2 : 3);
}

void TScrollBar::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      message(owner, evBroadcast, cmScrollBarClicked, this);
      const int part = partAt(makeLocal(event.mouse.where));
      if (part == sbIndicator) {
        const int len = vertical() ? size.y : size.x;
        do {
          const TPoint m = makeLocal(event.mouse.where);
          // The inner max keeps the clamp's bounds in order on bars shorter than three cells.
          const int p = std::clamp(vertical() ? m.y : m.x, 1, std::max(1, len - 2));
          // The inverse of indicatorPos: with len 10 and range 0..100, cell 5 gives (4 * 100 + 3)
          // / 7 = 57, which is shown at cell 5 again.
          if (len > 3 && maxVal > minVal)
            setValue(minVal + int((int64_t(p - 1) * (maxVal - minVal) + (len - 3) / 2) / (len - 3)));
        } while (mouseEvent(event, evMouseMove));
      } else {
        setValue(value + scrollStep(part));
        while (mouseEvent(event, evMouseAuto)) setValue(value + scrollStep(part));
      }
      clearEvent(event);
      break;
    }
    case evMouseWheel:
      if (vertical()) {
        setValue(value + event.mouse.wheel * 3 * arStep);
        clearEvent(event);
      }
      break;
    case evKeyDown: {
      if (!(state & sfVisible)) break;
      int nv = value;
      bool handled = true;
      const TKeyCode k = event.keyDown.keyCode;
      if (vertical()) {
        switch (k) {
          case kbUp: nv -= arStep; break;
          case kbDown: nv += arStep; break;
          case kbPgUp: nv -= pgStep; break;
          case kbPgDn: nv += pgStep; break;
          case kbCtrlPgUp: nv = minVal; break;
          case kbCtrlPgDn: nv = maxVal; break;
          default: handled = false;
        }
      } else {
        switch (k) {
          case kbLeft: nv -= arStep; break;
          case kbRight: nv += arStep; break;
          case kbCtrlLeft: nv -= pgStep; break;
          case kbCtrlRight: nv += pgStep; break;
          case kbHome: nv = minVal; break;
          case kbEnd: nv = maxVal; break;
          default: handled = false;
        }
      }
      if (handled) {
        clearEvent(event);
        // nv may lie outside the range here; setParams clamps it.
        setValue(nv);
      }
      break;
    }
    default: break;
  }
}

}  // namespace tv
