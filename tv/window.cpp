/*
 * Builds a framed window and turns commands, keys and broadcasts into moving, zooming, closing and
 * selecting. Events go through the views inside first, and handleEvent acts on what they leave.
 * The flags field governs both ends: it decides which commands setState enables while the window
 * is selected, and handleEvent checks it again before acting. zoom and the resize mode share the
 * limits from sizeLimits.
 */
#include "tv/window.h"

#include <cstdint>

#include "tv/frame.h"
#include "tv/scroll_bar.h"

namespace tv {

TWindowInit::TWindowInit() : createFrame(&TWindow::initFrame) {}

TWindow::TWindow(const TRect& bounds, std::string_view aTitle, int aNumber)
    : TGroup(bounds), zoomRect(getBounds()), number(aNumber), title(aTitle) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  // TWindowInit is a virtual base, so it is built before TGroup and createFrame already holds the
  // most derived class's choice. A null factory or a null result leaves the window frameless.
  if (createFrame) {
    frame = createFrame(getExtent());
    if (frame) insert(frame);
  }
}

TWindow::TWindow(TStreamableInit i) : TGroup(i) {}

TFrame* TWindow::initFrame(TRect bounds) { return new TFrame(bounds); }

void TWindow::close() {
  if (valid(cmClose)) destroy(this);
}

std::string_view TWindow::getTitle(int) const { return title; }

void TWindow::zoom() {
  TPoint min, max;
  sizeLimits(min, max);
  // Size alone tells the two states apart. In an 80x23 owner a 40x10 window saves its bounds and
  // fills 80x23; the next call finds the sizes equal and returns to zoomRect.
  if (size != max) {
    zoomRect = getBounds();
    locate(TRect(0, 0, max.x, max.y));
  } else {
    locate(zoomRect);
  }
}

TScrollBar* TWindow::standardScrollBar(uint16_t aOptions) {
  const TRect r = getExtent();
  // In a 40x10 window the vertical bar gets (39,1,40,9) and the horizontal one (2,9,38,10), both
  // on the frame line and clear of the corners.
  TRect b = (aOptions & sbVertical) ? TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1)
                                    : TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
  auto* s = new TScrollBar(b);
  insert(s);
  if (aOptions & sbHandleKeyboard) s->options |= ofPostProcess;
  return s;
}

void TWindow::handleEvent(TEvent& event) {
  TGroup::handleEvent(event);
  if (event.what == evCommand) {
    const bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
    switch (event.message.command) {
      case cmResize:
        if ((flags & (wfMove | wfGrow)) && owner) {
          TPoint min, max;
          sizeLimits(min, max);
          dragView(event, uint8_t(dragMode | (flags & (wfMove | wfGrow))), owner->getExtent(), min, max);
          clearEvent(event);
        }
        break;
      case cmClose:
        if ((flags & wfClose) && forMe) {
          // Cleared before close(), which may destroy this window; no member may be touched after
          // that call.
          clearEvent(event);
          // A modal window is still being run by execView, so it is not destroyed here; a queued
          // cmCancel takes the place of close().
          if (state & sfModal) {
            TEvent e;
            e.what = evCommand;
            e.message.command = cmCancel;
            putEvent(e);
          } else {
            close();
          }
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) && forMe) {
          zoom();
          clearEvent(event);
        }
        break;
      default: break;
    }
  } else if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbCtrlF5 && (flags & (wfMove | wfGrow)) && owner) {
      TEvent e;
      e.what = evCommand;
      e.message.command = cmResize;
      e.message.infoPtr = this;
      handleEvent(e);
      clearEvent(event);
    } else if (event.keyDown.keyCode == kbTab) {
      focusNext(false);
      clearEvent(event);
    } else if (event.keyDown.keyCode == kbShiftTab) {
      focusNext(true);
      clearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
    // infoPtr carries a plain number here, not a pointer. Without the wnNoNumber test a broadcast
    // of 0 would select an unnumbered window.
    if (number != wnNoNumber && reinterpret_cast<intptr_t>(event.message.infoPtr) == number &&
        (options & ofSelectable)) {
      select();
      clearEvent(event);
    }
  }
}

void TWindow::setState(uint16_t aState, bool enable) {
  TGroup::setState(aState, enable);
  if (aState & sfSelected) {
    // The nested call carries sfActive without sfSelected, so it does not enter this branch again.
    setState(sfActive, enable);
    TCommandSet wc;
    wc.enable(cmNext);
    wc.enable(cmPrev);
    if (flags & (wfGrow | wfMove)) wc.enable(cmResize);
    if (flags & wfClose) wc.enable(cmClose);
    if (flags & wfZoom) wc.enable(cmZoom);
    if (enable)
      enableCommands(wc);
    else
      disableCommands(wc);
  }
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) {
  TView::sizeLimits(min, max);
  min = minWinSize;
  if (owner) max = owner->size;
}

TPalette TWindow::getPalette() const {
  switch (palette) {
    case wpCyanWindow: return TPalette(cpCyanWindow);
    case wpGrayWindow: return TPalette(cpGrayWindow);
    default: return TPalette(cpBlueWindow);
  }
}

}  // namespace tv
