#include "views/stack_box.h"

#include <algorithm>

#include "views/format_text.h"

using namespace tv;

TStackBox::TStackBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const view_context& context)
    : MyScroller(bounds, aHScrollBar, aVScrollBar) {
  context_ = &context;
  const IData_mem& m = context.chip->internal_data;
  baseAddress = m.low;
  setLimit(80, static_cast<uint16_t>(m.high - m.low));
}

void TStackBox::attach(const view_context* context) {
  MyScroller::attach(context);
  followSp = 0x00;
  if (chip() == nullptr) return;
  // A desktop file may come from a session with the other internal data size.
  const IData_mem& m = chip()->internal_data;
  baseAddress = m.low;
  setLimit(80, static_cast<uint16_t>(m.high - m.low));
}

void TStackBox::draw() {
  chip_type* c = chip();
  const uint8_t normal = normalAttr();
  if (c == nullptr) {
    for (int r = 0; r < size.y; ++r) writeRow(0, r, {}, normal);
    return;
  }
  const uint8_t highlight = highlightAttr();
  const int h = size.y;
  const uint8_t sp = c->read_direct(sfr_address::SP);
  // The rows move with the stack pointer; the offset never goes below the
  // first row.
  if (followSp == 0xFF) delta.y = std::max(0, delta.y + (int(sp) - int(lastSp)));
  int first = baseAddress + delta.y;
  if (sp < first || sp > first + h) {
    followSp = 0x00;
  } else {
    followSp = 0xFF;
    lastSp = sp;
  }
  if (first > c->internal_data.high) first = baseAddress;
  char text[40];
  for (int r = 0; r < h; ++r) {
    const int a = first + r;
    // The indirect read's byte, without telling the firmware's hint that
    // the view looked past 0x80.
    const uint8_t m = c->internal_data.byte_at(static_cast<uint16_t>(a));
    // "SP  = SS      MM", "SP-DD=AA      MM" or "SP+DD=AA      MM".
    char* p;
    if (a == sp) {
      p = put_hex(put_text(text, "SP  = "), sp, 2);
    } else {
      p = put_text(text, a < sp ? "SP-" : "SP+");
      p = put_hex(p, static_cast<uint32_t>(a < sp ? sp - a : a - sp), 2);
      *p++ = '=';
      p = put_hex(p, static_cast<uint32_t>(a), 2);
    }
    p = put_hex(put_blanks(p, 6), m, 2);
    writePadded(0, r, std::string_view(text, static_cast<size_t>(p - text)), size.x, 1, a == sp ? highlight : normal);
  }
}

void TStackBox::handleEvent(TEvent& event) {
  MyScroller::handleEvent(event);
  chip_type* c = chip();
  if (c == nullptr || event.what != evKeyDown) return;
  // The offset is set here, not through the scroll bar; the key goes on.
  const IData_mem& m = c->internal_data;
  switch (event.keyDown.keyCode) {
    case kbAltG: {
      const uint8_t sp = c->read_direct(sfr_address::SP);
      if (m.low < sp && sp < m.high) delta.y = std::max(0, sp - (m.low + size.y / 2));
      break;
    }
    case kbCtrlEnd: delta.y = std::max(0, limit.y - size.y); break;
    case kbCtrlHome: delta.y = 0; break;
    default: return;
  }
  followSp = 0x00;
  drawView();
}
