#include "tv/frame.h"

#include <string_view>

#include "tv/group.h"
#include "tv/window.h"

namespace tv {

namespace {

const uint8_t cpFrame[5] = {1, 1, 2, 2, 3};

struct FrameChars {
  uint8_t tl, h, tr, v, bl, br;
};
constexpr FrameChars kDouble{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};
constexpr FrameChars kSingle{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

TPalette TFrame::getPalette() const { return TPalette(cpFrame); }

void TFrame::draw() {
  const int w = size.x, h = size.y;
  if (w <= 0 || h <= 0) return;
  auto* win = dynamic_cast<TWindow*>(owner);
  const bool active = state & sfActive;
  const bool dragging = state & sfDragging;
  const uint8_t cFrame = mapColor(dragging ? 5 : (active ? 3 : 1));
  const uint8_t cTitle = mapColor(active ? 4 : 2);
  const uint8_t cIcons = mapColor(5);
  const FrameChars& f = (active && !dragging) ? kDouble : kSingle;
  // Every line fills all its cells first, and draws do not nest: one line
  // serves every frame (a fresh one would be made blank in full each time).
  static TDrawBuffer b;

  // Top line: close box, title, number, zoom box.
  b.moveChar(0, f.h, cFrame, w);
  b.putChar(0, f.tl);
  b.putChar(w - 1, f.tr);
  if (win) {
    int left = 1, right = w - 1;  // free part of the top line [left, right)
    if (active && !dragging && (win->flags & wfClose) && w >= 6) {
      b.moveStr(2, "[\xFE]", cIcons);
      left = 5;
    }
    if (active && !dragging && (win->flags & wfZoom) && w >= 10) {
      TPoint min, max;
      win->sizeLimits(min, max);
      const bool zoomed = win->size == max;
      b.moveStr(w - 5, zoomed ? "[\x12]" : "[\x18]", cIcons);
      right = w - 5;
    }
    if (win->number > 0 && win->number < 100) {
      // Drawn without formatting: frames are redrawn after every step.
      char num[2];
      int digits = 0;
      if (win->number >= 10) num[digits++] = char('0' + win->number / 10);
      num[digits++] = char('0' + win->number % 10);
      const int x = right - 1 - digits;
      if (x > left) {
        b.moveStr(x, std::string_view(num, size_t(digits)), cFrame);
        right = x - 1;
      }
    }
    // A title that fits whole may take the margins beside the icons; one
    // that is cut anyway keeps them.
    const int room = right - left - 2;
    if (room > 2) {
      std::string_view t = win->getTitle(room);
      if (int(t.size()) > room) t = t.substr(0, size_t(room - 2));
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      if (!t.empty()) {
        const int len = int(t.size()) + 2;
        int x = (w - len) / 2;
        if (x < left + 1) x = left + 1;
        if (x + len > right) x = right - len;
        b.moveChar(x, ' ', cTitle, 1);
        b.moveStr(x + 1, t, cTitle);
        b.moveChar(x + len - 1, ' ', cTitle, 1);
      }
    }
  }
  writeBuf(0, 0, w, 1, b);

  // Sides with the inside in the frame's colour.
  if (h > 2) {
    b.moveChar(0, ' ', cFrame, w);
    b.putChar(0, f.v);
    b.putChar(w - 1, f.v);
    writeLine(0, 1, w, h - 2, b);
  }
  if (h > 1) {
    b.moveChar(0, f.h, cFrame, w);
    b.putChar(0, f.bl);
    b.putChar(w - 1, f.br);
    if (win && active && !dragging && (win->flags & wfGrow) && w >= 2) {
      b.moveChar(w - 2, 0xC4, cIcons, 1);
      b.moveChar(w - 1, 0xD9, cIcons, 1);
    }
    writeBuf(0, h - 1, w, 1, b);
  }
}

void TFrame::setState(uint16_t aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfActive | sfDragging)) {
    // The frame paints the window's interior too, over the borders the
    // window draws round its framed views: then the whole window redraws.
    auto* group = dynamic_cast<TGroup*>(owner);
    if (group != nullptr && group->hasFramedView())
      group->drawView();
    else
      drawView();
  }
}

void TFrame::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  auto* win = dynamic_cast<TWindow*>(owner);
  if (event.what != evMouseDown || !win) return;
  const TPoint m = makeLocal(event.mouse.where);
  const bool active = state & sfActive;
  auto trackBox = [&](int x0) {
    // The command follows when the button is let go over the box.
    TPoint p = m;
    while (mouseEvent(event, evMouseMove)) p = makeLocal(event.mouse.where);
    // The loop ends without storing the last position, so it is read again: the release decides,
    // not the press.
    p = makeLocal(event.mouse.where);
    return p.y == 0 && p.x >= x0 && p.x < x0 + 3;
  };
  auto command = [&](uint16_t cmd) {
    TEvent e;
    e.what = evCommand;
    e.message.command = cmd;
    e.message.infoPtr = win;
    putEvent(e);
  };
  auto drag = [&](uint8_t mode) {
    TPoint min, max;
    win->sizeLimits(min, max);
    const TRect limits = win->owner ? win->owner->getExtent() : TRect(0, 0, 0, 0);
    win->dragView(event, uint8_t(win->dragMode | mode), limits, min, max);
  };
  // Moving works on a passive window too; the boxes and the corner need an active one.
  if (m.y == 0) {
    if (active && (win->flags & wfClose) && size.x >= 6 && m.x >= 2 && m.x <= 4) {
      if (trackBox(2)) command(cmClose);
    } else if (active && (win->flags & wfZoom) && size.x >= 10 &&
               ((m.x >= size.x - 5 && m.x <= size.x - 3) || (event.mouse.eventFlags & meDoubleClick))) {
      // A double click zooms at once from anywhere on the top line except an active close box.
      if (event.mouse.eventFlags & meDoubleClick)
        command(cmZoom);
      else if (trackBox(size.x - 5))
        command(cmZoom);
    } else if (win->flags & wfMove) {
      drag(dmDragMove);
    }
  } else if (active && (win->flags & wfGrow) && m.y == size.y - 1 && m.x >= size.x - 2) {
    drag(dmDragGrow);
  }
  // Presses on the sides are used up as well.
  clearEvent(event);
}

}  // namespace tv
