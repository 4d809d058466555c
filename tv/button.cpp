/*
 * Draws a push button and turns a click, its hot key, Space or the default-button broadcast into
 * its command. Each of these routes ends in press, which broadcasts the command to the owner or
 * queues it as an event. The default role is passed around by broadcasts through the owner: a
 * focused button without bfDefault takes it from the button with that flag and hands it back on
 * losing focus.
 */
#include "tv/button.h"

#include "tv/group.h"
#include "tv/menu.h"

namespace tv {

namespace {
const uint8_t cpButton[] = {10, 11, 12, 13, 14, 14, 14, 15};
constexpr uint8_t kShadowRight = 0xDC, kShadowSide = 0xDB, kShadowBottom = 0xDF;
}  // namespace

TButton::TButton(const TRect& bounds, std::string_view aTitle, uint16_t aCommand, uint8_t aFlags)
    : TView(bounds), title(aTitle), command(aCommand), flags(aFlags), amDefault((aFlags & bfDefault) != 0) {
  // Pre- and post-processing let the button see keys while another view has the focus, which its
  // hot key needs.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  // Sets only the starting state; cmCommandSetChanged keeps it in step later.
  if (!commandEnabled(aCommand)) state |= sfDisabled;
}

TPalette TButton::getPalette() const { return TPalette(cpButton); }

void TButton::draw() { drawState(false); }

void TButton::drawState(bool down) {
  TAttrPair c;
  // The order decides: disabled wins over selected, and selected over default.
  if (state & sfDisabled)
    c = getColor(0x0404);
  else if (state & sfSelected)
    c = getColor(0x0703);
  else if (amDefault)
    c = getColor(0x0602);
  else
    c = getColor(0x0501);
  const uint8_t shadow = mapColor(8);
  const int bodyW = size.x - 1;
  const int bodyX = down ? 1 : 0;
  // The last row belongs to the shadow, so a button 3 rows high has its title in row 1, and one 2
  // high in row 0.
  const int titleRow = (size.y - 1) / 2;
  TDrawBuffer b;
  // The second condition draws the only row of a one-row button, which gets no shadow.
  for (int y = 0; y < size.y - 1 || (size.y == 1 && y == 0); ++y) {
    b.moveChar(0, ' ', shadow, size.x);
    b.moveChar(bodyX, ' ', c.normal, bodyW);
    if (y == titleRow) {
      const int len = cstrLen(title);
      int x = (flags & bfLeftJust) ? 1 : (bodyW - len) / 2;
      // A title too long to centre would start left of the body.
      if (x < 1) x = 1;
      b.moveCStr(bodyX + x, title, c);
    }
    // When pressed, the body moves one column right and covers the shadow's column.
    if (!down && size.y > 1) b.putChar(size.x - 1, y == 0 ? kShadowRight : kShadowSide);
    writeBuf(0, y, size.x, 1, b);
  }
  if (size.y > 1) {
    b.moveChar(0, ' ', shadow, size.x);
    if (!down) b.moveChar(1, kShadowBottom, shadow, size.x - 1);
    writeBuf(0, size.y - 1, size.x, 1, b);
  }
}

bool TButton::hotKeyPressed(const TEvent& event) const {
  const TKeyCode key = event.keyDown.keyCode;
  // A key without a character may match in any phase. A plain letter counts only in
  // post-processing, after the focused view has had its chance to use it.
  if (charOf(key) == 0) return matchesHotLetter(title, key, true);
  return owner && owner->phase == phPostProcess && matchesHotLetter(title, key, false);
}

void TButton::handleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    if (state & sfDisabled) {
      clearEvent(event);
      return;
    }
    const TRect body(0, 0, size.x - 1, size.y > 1 ? size.y - 1 : size.y);
    bool down = false;
    do {
      const bool in = body.contains(makeLocal(event.mouse.where));
      // Redraws only when the pointer crosses the edge of the body.
      if (in != down) {
        down = in;
        drawState(down);
      }
    } while (mouseEvent(event, evMouseMove | evMouseAuto));
    // Releasing the mouse outside the body cancels the click.
    if (down && body.contains(makeLocal(event.mouse.where))) {
      drawState(false);
      press();
    }
    clearEvent(event);
    return;
  }
  TView::handleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (state & sfDisabled) break;
      if (hotKeyPressed(event) || ((state & sfFocused) && event.keyDown.keyCode == kbSpace)) {
        press();
        clearEvent(event);
      }
      break;
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (amDefault && !(state & sfDisabled)) {
            press();
            clearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Only buttons with bfDefault respond here, and makeDefault returns early for them, so a
          // button never answers its own broadcast.
          if (flags & bfDefault) {
            amDefault = event.message.command == cmReleaseDefault;
            drawView();
          }
          break;
        case cmCommandSetChanged: {
          const bool disabled = !commandEnabled(command);
          if (disabled != ((state & sfDisabled) != 0)) {
            setState(sfDisabled, disabled);
            drawView();
          }
          break;
        }
        default: break;
      }
      break;
    default: break;
  }
}

void TButton::setState(uint16_t aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfSelected | sfActive)) drawView();
  if (aState & sfFocused) makeDefault(enable);
}

void TButton::makeDefault(bool enable) {
  if (flags & bfDefault) return;
  if (owner) message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault = enable;
  drawView();
}

// Does not test sfDisabled; handleEvent does so before each call.
void TButton::press() {
  if (flags & bfBroadcast) {
    if (owner) message(owner, evBroadcast, command, this);
    return;
  }
  TEvent e;
  e.what = evCommand;
  e.message.command = command;
  e.message.infoPtr = this;
  putEvent(e);
}

void TButton::write(opstream& os) const {
  TView::write(os);
  os.writeString(title);
  os.writeWord(command);
  os.writeByte(flags);
  os.writeByte(amDefault ? 1 : 0);
}

// Must read the fields in the order and widths used by write, base class first.
void TButton::read(ipstream& is) {
  TView::read(is);
  title = is.readString(256);
  command = is.readWord();
  flags = is.readByte();
  amDefault = is.readByte() != 0;
}

TStreamable* TButton::build() { return new TButton(streamableInit); }

}  // namespace tv
