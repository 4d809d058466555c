/*
 * Draws and navigates a list whose columns fill from top to bottom, starting at topItem. Movement
 * keys, the wheel, the mouse and the vertical bar's broadcasts lead to focusItem, which clamps the
 * focus, scrolls it into sight, updates the bar and redraws. The horizontal bar's value only
 * shifts the texts sideways in draw. Derived classes supply the texts through getText and must
 * keep range in step with their items.
 */
#include "tv/list_viewer.h"

#include <algorithm>
#include <cstdio>

#include "tv/group.h"
#include "tv/scroll_bar.h"

namespace tv {

namespace {
// Dialog entries: list normal, list normal, focused, selected, divider.
const uint8_t cpListViewer[5] = {26, 26, 27, 28, 29};
constexpr uint8_t kDivider = 0xB3;
}  // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), numCols(std::max(1, aNumCols)) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
  updateScrollBars();
}

TPalette TListViewer::getPalette() const { return TPalette(cpListViewer); }

std::string_view TListViewer::getText(int, char*, size_t) { return {}; }

// While settingBars_ is up, handleEvent ignores cmScrollBarChanged, so setting the bar from
// focusItem cannot call focusItem again.
void TListViewer::updateScrollBars() {
  settingBars_ = true;
  if (vScrollBar) {
    // One column of height 10 pages by 9, keeping a line of overlap; two such columns page by 20.
    const int page = std::max(1, numCols == 1 ? size.y - 1 : itemsPerPage());
    vScrollBar->setParams(focused, 0, std::max(0, range - 1), page, 1);
  }
  settingBars_ = false;
}

void TListViewer::setRange(int aRange) {
  range = std::max(0, aRange);
  if (focused >= range) focused = std::max(0, range - 1);
  // A top past the new end moves back to show the last full page: range 25 with 10 items a page
  // gives 15.
  if (topItem >= range) topItem = std::max(0, range - itemsPerPage());
  topItem = std::max(0, topItem);
  updateScrollBars();
  drawView();
}

void TListViewer::topItemTo(int item) {
  topItem = std::clamp(item, 0, std::max(0, range - 1));
  drawView();
}

void TListViewer::focusItem(int item) {
  if (range <= 0) {
    focused = topItem = 0;
    updateScrollBars();
    drawView();
    return;
  }
  focused = std::clamp(item, 0, range - 1);
  const int page = std::max(1, itemsPerPage());
  if (focused < topItem) {
    // Moving up: a whole column back with several columns, else one row.
    topItem = numCols == 1 ? focused : focused - focused % std::max(1, size.y);
  } else if (focused >= topItem + page) {
    // One column puts the focus in the bottom row: height 10, focus 10 gives top 1. Several
    // columns put the focused column last: height 10, two columns, focus 25 gives 25 - 5 - 10 =
    // 10, so items 10 to 29 show.
    topItem = numCols == 1 ? focused - page + 1 : focused - focused % std::max(1, size.y) - size.y * (numCols - 1);
  }
  topItem = std::max(0, topItem);
  updateScrollBars();
  drawView();
}

void TListViewer::selectItem(int) { message(owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::changeBounds(const TRect& bounds) {
  TView::changeBounds(bounds);
  // A new size changes the page, so the focus may need scrolling back into sight.
  focusItem(focused);
}

void TListViewer::draw() {
  const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
  const uint8_t normal = mapColor(active ? 1 : 2);
  const uint8_t focusColor = mapColor(3);
  const uint8_t selectColor = mapColor(4);
  const uint8_t divider = mapColor(5);
  const int colWidth = std::max(1, size.x / numCols);
  const int indent = hScrollBar ? std::max(0, hScrollBar->value) : 0;
  char buf[kMaxItemText];
  TDrawBuffer b;
  bool cursorSet = false;
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, ' ', normal, size.x);
    for (int j = 0; j < numCols; ++j) {
      const int x = j * colWidth;
      // The last column takes the cells the division leaves over: width 32 in three columns gives
      // 10, 10 and 12.
      const int w = j == numCols - 1 ? size.x - x : colWidth;
      const int item = topItem + j * size.y + y;
      uint8_t color = normal;
      if (item < range) {
        // In an inactive list the focused item falls through to isSelected, which by default is
        // true for it, so its place stays marked in the selected colour.
        if (active && item == focused) {
          color = focusColor;
          setCursor(x + 1, y);
          cursorSet = true;
        } else if (isSelected(item)) {
          color = selectColor;
        }
        b.moveChar(x, ' ', color, w);
        std::string_view t = getText(item, buf, sizeof buf);
        // substr throws when it starts past the end, so a text shorter than the indent becomes
        // empty instead.
        t = size_t(indent) < t.size() ? t.substr(size_t(indent)) : std::string_view{};
        // One cell stays free on each side of the text; between columns the right one holds the
        // divider.
        const int room = w - 2;
        if (room > 0 && !t.empty()) b.moveStr(x + 1, t.substr(0, size_t(room)), 0);
      } else if (y == 0 && j == 0 && range == 0) {
        b.moveStr(1, std::string_view("<empty>").substr(0, size_t(std::max(0, size.x - 1))), 0);
      }
      if (j < numCols - 1) b.moveChar(x + w - 1, kDivider, divider, 1);
    }
    writeLine(0, y, size.x, 1, b);
  }
  if (!cursorSet) setCursor(-1, -1);
}

int TListViewer::itemAt(TPoint p) const {
  if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) return -1;
  const int colWidth = std::max(1, size.x / numCols);
  // Cells left over by the division belong to the last column: with width 32 and three columns, x
  // = 31 gives 31 / 10 = 3, cut to 2.
  const int col = std::min(numCols - 1, p.x / colWidth);
  const int item = topItem + col * size.y + p.y;
  return item < range ? item : -1;
}

// Targets may lie outside the range because focusItem clamps them. False means the key is not the
// list's, and handleEvent then leaves the event for other views.
bool TListViewer::moveKey(TKeyCode key) {
  const int page = std::max(1, itemsPerPage());
  int to = focused;
  switch (key) {
    case kbUp: to = focused - 1; break;
    case kbDown: to = focused + 1; break;
    case kbLeft:
      if (numCols == 1) return false;
      to = focused - size.y;
      break;
    case kbRight:
      if (numCols == 1) return false;
      to = focused + size.y;
      break;
    case kbPgUp: to = focused - page; break;
    case kbPgDn: to = focused + page; break;
    case kbHome: to = topItem; break;
    case kbEnd: to = topItem + page - 1; break;
    case kbCtrlPgUp: to = 0; break;
    case kbCtrlPgDn: to = range - 1; break;
    default: return false;
  }
  focusItem(to);
  return true;
}

void TListViewer::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      if (range <= 0) {
        clearEvent(event);
        break;
      }
      const bool doubleClick = (event.mouse.eventFlags & meDoubleClick) != 0;
      // The double-click flag and the old focus are taken before the loop, which changes both
      // event and focused. Selecting needs an item that was focused before this press and is still
      // under the mouse at the end, so a double click that moves the focus selects nothing.
      const int before = focused;
      do {
        const TPoint p = makeLocal(event.mouse.where);
        const int item = itemAt(p);
        if (item >= 0) {
          if (item != focused) focusItem(item);
        } else if (event.what == evMouseAuto || event.what == evMouseMove) {
          // Outside: scroll towards the mouse.
          if (p.y < 0)
            focusItem(focused - 1);
          else if (p.y >= size.y)
            focusItem(focused + 1);
          else if (numCols > 1 && p.x < 0)
            focusItem(focused - size.y);
          else if (numCols > 1 && p.x >= size.x)
            focusItem(focused + size.y);
        }
      } while (mouseEvent(event, evMouseMove | evMouseAuto));
      if (doubleClick && focused == before && itemAt(makeLocal(event.mouse.where)) == focused) selectItem(focused);
      clearEvent(event);
      break;
    }
    case evMouseWheel:
      if (range > 0) {
        focusItem(focused + event.mouse.wheel * 3);
        clearEvent(event);
      }
      break;
    case evKeyDown:
      if (event.keyDown.keyCode == kbSpace && range > 0) {
        selectItem(focused);
        clearEvent(event);
      } else if (range > 0 && moveKey(event.keyDown.keyCode)) {
        clearEvent(event);
      }
      break;
    case evBroadcast:
      // settingBars_ filters out the changes updateScrollBars makes itself.
      if (event.message.command == cmScrollBarChanged && !settingBars_ && event.message.infoPtr) {
        if (event.message.infoPtr == vScrollBar)
          focusItem(vScrollBar->value);
        else if (event.message.infoPtr == hScrollBar)
          drawView();
      }
      break;
    default: break;
  }
}

void TListViewer::showScrollBar(TScrollBar* bar) {
  if (!bar) return;
  if (getState(sfActive | sfVisible))
    bar->show();
  else
    bar->hide();
}

void TListViewer::setState(uint16_t aState, bool enable) {
  TView::setState(aState, enable);
  // The selected and active flags also choose draw's colours, hence the redraw.
  if (aState & (sfSelected | sfActive | sfVisible)) {
    showScrollBar(hScrollBar);
    showScrollBar(vScrollBar);
    drawView();
  }
}

// read takes the fields in exactly this order.
void TListViewer::write(opstream& os) const {
  TView::write(os);
  writePeerViewPtr(os, hScrollBar);
  writePeerViewPtr(os, vScrollBar);
  os.writeInt(numCols);
  os.writeInt(topItem);
  os.writeInt(focused);
  os.writeInt(range);
}

void TListViewer::read(ipstream& is) {
  TView::read(is);
  // Links that do not name scroll bars of the same owner damage the stream.
  readPeerViewPtr(is, &hScrollBar);
  readPeerViewPtr(is, &vScrollBar);
  numCols = std::clamp(is.readInt(), 1, 64);
  topItem = is.readInt();
  focused = is.readInt();
  range = std::max(0, is.readInt());
  // range is the last field, so top and focus can be clamped only now. numCols was held to at
  // least 1 because draw and itemAt divide by it.
  topItem = std::clamp(topItem, 0, std::max(0, range - 1));
  focused = std::clamp(focused, 0, std::max(0, range - 1));
}

TStreamable* TListViewer::build() { return new TListViewer(streamableInit); }

}  // namespace tv
