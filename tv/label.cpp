/*
 * Shows a text whose click or shortcut letter focuses the linked control. handleEvent decides
 * whether an event is meant for the label, and focusLink acts on it. Focus broadcasts copy the
 * link's focused state into light, which picks draw's colours.
 */
#include "tv/label.h"

#include "tv/group.h"
#include "tv/menu.h"

namespace tv {

namespace {
const uint8_t cpLabel[] = {7, 8, 9, 9};
}

TLabel::TLabel(const TRect& bounds, std::string_view aText, TView* aLink) : TStaticText(bounds, aText), link(aLink) {
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

TPalette TLabel::getPalette() const { return TPalette(cpLabel); }

void TLabel::draw() {
  const TAttrPair c = light ? getColor(0x0402) : getColor(0x0301);
  TDrawBuffer b;
  b.moveChar(0, ' ', c.normal, size.x);
  b.moveCStr(1, text, c);
  writeLine(0, 0, size.x, 1, b);
}

// The event is consumed even when the link is null, disabled or not selectable.
void TLabel::focusLink(TEvent& event) {
  if (link && (link->options & ofSelectable) && !(link->state & sfDisabled)) link->focus();
  clearEvent(event);
}

void TLabel::handleEvent(TEvent& event) {
  TStaticText::handleEvent(event);
  switch (event.what) {
    case evMouseDown:
      if (mouseInView(event.mouse.where)) focusLink(event);
      break;
    case evKeyDown: {
      const TKeyCode key = event.keyDown.keyCode;
      const bool alt = charOf(key) == 0 && matchesHotLetter(text, key, true);
      // A plain letter counts only in the post-process phase, after the focused view had its
      // chance, so typing into an input is not hijacked.
      const bool plain =
          charOf(key) != 0 && owner && owner->phase == phPostProcess && matchesHotLetter(text, key, false);
      if (alt || plain) focusLink(event);
      break;
    }
    case evBroadcast:
      if ((event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus) && link) {
        const bool now = (link->state & sfFocused) != 0;
        if (now != light) {
          light = now;
          drawView();
        }
      }
      break;
    default: break;
  }
}

void TLabel::write(opstream& os) const {
  TStaticText::write(os);
  writePeerViewPtr(os, link);
}

void TLabel::read(ipstream& is) {
  TStaticText::read(is);
  readPeerViewPtr(is, &link);
  // light is not streamed: it stays off until a focus broadcast sets it.
  light = false;
}

TStreamable* TLabel::build() { return new TLabel(streamableInit); }

}  // namespace tv
