/*
 * Keeps the offset delta in step with up to two scroll bars; a bar that exists holds the position
 * for its axis, and delta follows it. A cmScrollBarChanged broadcast leads through handleEvent to
 * scrollDraw, which copies the bar values and redraws. Methods that touch both axes raise drawLock
 * first, so that scrollDraw only sets drawFlag, and checkDraw paints once when the lock is back at
 * zero.
 */
#include "tv/scroller.h"

#include <algorithm>

#include "tv/scroll_bar.h"

namespace tv {

namespace {
const uint8_t cpScroller[2] = {6, 7};
}

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
  options |= ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
}

TPalette TScroller::getPalette() const { return TPalette(cpScroller); }

void TScroller::changeBounds(const TRect& bounds) {
  setBounds(bounds);
  ++drawLock;
  setLimit(limit.x, limit.y);
  --drawLock;
  // The view is painted below in any case, so a redraw noted during setLimit is dropped here.
  drawFlag = false;
  drawView();
}

void TScroller::checkDraw() {
  if (drawLock == 0 && drawFlag) {
    drawFlag = false;
    drawView();
  }
}

void TScroller::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
      (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar) &&
      event.message.infoPtr != nullptr) {
    scrollDraw();
  } else if (event.what == evMouseWheel && vScrollBar) {
    vScrollBar->setValue(vScrollBar->value + event.mouse.wheel * 3);
    clearEvent(event);
  }
}

void TScroller::scrollDraw() {
  const TPoint d{hScrollBar ? hScrollBar->value : delta.x, vScrollBar ? vScrollBar->value : delta.y};
  if (d != delta) {
    // The cursor is relative to the view, so it moves against the scroll to stay on the same spot
    // of the area: when delta.y goes from 10 to 13, a cursor on row 5 goes to row 2.
    setCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
    delta = d;
    if (drawLock)
      drawFlag = true;
    else
      drawView();
  }
}

void TScroller::scrollTo(int x, int y) {
  ++drawLock;
  // Without a scroll bar the offset is kept here, within the limit.
  if (!hScrollBar) delta.x = std::clamp(x, 0, std::max(0, limit.x - size.x));
  if (!vScrollBar) delta.y = std::clamp(y, 0, std::max(0, limit.y - size.y));
  if (!hScrollBar || !vScrollBar) drawFlag = true;
  if (hScrollBar) hScrollBar->setValue(x);
  if (vScrollBar) vScrollBar->setValue(y);
  --drawLock;
  checkDraw();
}

void TScroller::setLimit(int x, int y) {
  limit = {x, y};
  ++drawLock;
  // The largest offset is the area less the view: x = 100 in a view 30 wide gives a range of 0 to
  // 70 and a page of 29, which keeps one column in sight.
  if (hScrollBar) hScrollBar->setParams(hScrollBar->value, 0, x - size.x, std::max(1, size.x - 1), hScrollBar->arStep);
  if (vScrollBar) vScrollBar->setParams(vScrollBar->value, 0, y - size.y, std::max(1, size.y - 1), vScrollBar->arStep);
  if (!hScrollBar) delta.x = std::clamp(delta.x, 0, std::max(0, x - size.x));
  if (!vScrollBar) delta.y = std::clamp(delta.y, 0, std::max(0, y - size.y));
  --drawLock;
  checkDraw();
}

void TScroller::showScrollBar(TScrollBar* bar) {
  if (!bar) return;
  if (getState(sfActive | sfSelected))
    bar->show();
  else
    bar->hide();
}

void TScroller::setState(uint16_t aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfActive | sfSelected)) {
    showScrollBar(hScrollBar);
    showScrollBar(vScrollBar);
  }
}

}  // namespace tv
