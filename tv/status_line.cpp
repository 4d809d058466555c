/*
 * Shows one row of command items chosen by the help context and turns their keys and clicks into
 * command events. items_ points into defs: update() looks it up again when the context changes,
 * and read() after rebuilding defs. Drawing and hit testing work from items_, while key handling
 * looks up the current context itself. itemAt() and drawSelected() repeat the same column
 * arithmetic and must be changed together, or clicks would miss the items drawn.
 */
#include "tv/status_line.h"

#include "tv/group.h"

namespace tv {

namespace {
const uint8_t cpStatusLine[] = {2, 3, 4, 5, 6, 7};
constexpr uint32_t kMaxDefs = 256;
constexpr uint32_t kMaxItems = 256;
}  // namespace

TStatusDef operator+(TStatusDef def, TStatusItem item) {
  def.items.push_back(std::move(item));
  return def;
}

TStatusDefs operator+(TStatusDef a, TStatusDef b) {
  TStatusDefs defs;
  defs.push_back(std::move(a));
  defs.push_back(std::move(b));
  return defs;
}

// In a + b + item the item lands in b, since the sum runs left to right; an empty list has no
// definition to take it and drops it.
TStatusDefs operator+(TStatusDefs defs, TStatusItem item) {
  if (!defs.empty()) defs.back().items.push_back(std::move(item));
  return defs;
}

TStatusDefs operator+(TStatusDefs defs, TStatusDef def) {
  defs.push_back(std::move(def));
  return defs;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDefs aDefs) : TView(bounds), defs(std::move(aDefs)) {
  // ofPreProcess lets the line see keys before the focused view does, and the broadcast bit lets
  // cmCommandSetChanged through.
  options |= ofPreProcess;
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  items_ = itemsFor(shownCtx);
}

TPalette TStatusLine::getPalette() const { return TPalette(cpStatusLine); }

// The first covering definition wins, so a narrow range must come before a wider one that includes
// it.
const std::vector<TStatusItem>* TStatusLine::itemsFor(uint16_t ctx) const {
  for (const TStatusDef& d : defs)
    if (d.covers(ctx)) return &d.items;
  return nullptr;
}

uint16_t TStatusLine::currentCtx() {
  TView* top = topView();
  return top ? top->getHelpCtx() : uint16_t(hcNoContext);
}

void TStatusLine::update() {
  const uint16_t ctx = currentCtx();
  if (ctx == shownCtx && items_ == itemsFor(ctx)) return;
  // Compares list addresses, not contents: contexts 5 and 6 under one definition give the same
  // pointer, so the context is noted without a redraw.
  const bool redraw = itemsFor(ctx) != items_;
  shownCtx = ctx;
  items_ = itemsFor(ctx);
  if (redraw) drawView();
}

const TStatusItem* TStatusLine::itemAt(int x) const {
  if (!items_) return nullptr;
  int i = 0;
  for (const TStatusItem& item : *items_) {
    if (item.text.empty()) continue;
    // Each item takes its text plus a blank on either side. With lengths 7 and 8 the items cover
    // columns 0-8 and 9-18; if 18 columns are free, the second ends at 19 and cannot be hit.
    const int k = i + cstrLen(item.text) + 2;
    if (k > size.x - reservedRight) return nullptr;  // not drawn
    if (x >= i && x < k) return &item;
    i = k;
  }
  return nullptr;
}

void TStatusLine::drawSelected(const TStatusItem* selected) {
  const uint8_t cNormal = mapColor(1), cDisabled = mapColor(2), cShortcut = mapColor(3);
  const uint8_t cSelected = mapColor(4), cSelDisabled = mapColor(5), cSelShortcut = mapColor(6);
  TDrawBuffer b;
  b.moveChar(0, ' ', cNormal, size.x);
  const int room = size.x - reservedRight;
  int i = 0;
  if (items_) {
    for (const TStatusItem& item : *items_) {
      if (item.text.empty()) continue;
      const int l = cstrLen(item.text);
      if (i + l + 1 < room) {
        const bool dis = item.command != 0 && !commandEnabled(item.command);
        const bool sel = &item == selected;
        const uint8_t text = sel ? (dis ? cSelDisabled : cSelected) : (dis ? cDisabled : cNormal);
        const uint8_t hot = dis ? text : (sel ? cSelShortcut : cShortcut);
        b.moveChar(i, ' ', text, l + 2);
        b.moveCStr(i + 1, item.text, TAttrPair{text, hot});
      }
      // Also advanced past an item that did not fit, which keeps later items and the hint from
      // filling the gap.
      i += l + 2;
    }
  }
  const std::string h = hint(shownCtx);
  if (!h.empty() && i + 2 < room) {
    b.putChar(i, 0xB3);
    b.moveStr(i + 2, h, cNormal);
  }
  writeBuf(0, 0, size.x, 1, b);
}

void TStatusLine::draw() { drawSelected(nullptr); }

void TStatusLine::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      if (!mouseInView(event.mouse.where)) break;
      // The item under the mouse is selected while the button is held; the
      // release over it gives its command.
      const TStatusItem* sel = nullptr;
      do {
        const TStatusItem* now = itemAt(makeLocal(event.mouse.where).x);
        if (!mouseInView(event.mouse.where)) now = nullptr;
        if (now != sel) {
          sel = now;
          drawSelected(sel);
        }
      } while (mouseEvent(event, evMouseMove | evMouseAuto));
      if (!mouseInView(event.mouse.where)) sel = nullptr;
      if (sel) drawSelected(nullptr);
      clearEvent(event);
      if (sel && sel->command != 0 && commandEnabled(sel->command)) {
        event.what = evCommand;
        event.message.command = sel->command;
        event.message.infoPtr = nullptr;
        putEvent(event);
        clearEvent(event);
      }
      break;
    }
    case evKeyDown: {
      // Looked up afresh because update() may not have run since the focus moved, and items_ would
      // still be the old context's.
      const auto* items = itemsFor(currentCtx());
      if (!items) break;
      for (const TStatusItem& item : *items) {
        // A disabled item is passed over, so a later one with the same key can still answer.
        if (item.keyCode != kbNoKey && item.keyCode == event.keyDown.keyCode && item.command != 0 &&
            commandEnabled(item.command)) {
          // Turned into the command in place, so the rest of this dispatch
          // (or the program's event fetch) sees a command.
          event.what = evCommand;
          event.message.command = item.command;
          event.message.infoPtr = nullptr;
          return;
        }
      }
      break;
    }
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) drawView();
      break;
    default: break;
  }
}

void TStatusLine::write(opstream& os) const {
  TView::write(os);
  os.writeWord(uint16_t(defs.size()));
  for (const TStatusDef& d : defs) {
    os.writeWord(d.min);
    os.writeWord(d.max);
    os.writeWord(uint16_t(d.items.size()));
    for (const TStatusItem& item : d.items) {
      os.writeString(item.text);
      os.writeWord(item.keyCode);
      os.writeWord(item.command);
    }
  }
}

void TStatusLine::read(ipstream& is) {
  TView::read(is);
  defs.clear();
  const uint32_t n = is.readWord();
  if (n > kMaxDefs) {
    is.setError();
    return;
  }
  for (uint32_t i = 0; i < n && is.good(); ++i) {
    const uint16_t lo = is.readWord();
    const uint16_t hi = is.readWord();
    TStatusDef d(lo, hi);
    const uint32_t m = is.readWord();
    if (m > kMaxItems) {
      is.setError();
      return;
    }
    for (uint32_t k = 0; k < m && is.good(); ++k) {
      TStatusItem item;
      item.text = is.readString(256);
      item.keyCode = is.readWord();
      item.command = is.readWord();
      d.items.push_back(std::move(item));
    }
    defs.push_back(std::move(d));
  }
  // defs was rebuilt, so the old pointer into it is void; shownCtx is not streamed and is 0 in an
  // object from build().
  items_ = itemsFor(shownCtx);
}

TStreamable* TStatusLine::build() { return new TStatusLine(streamableInit); }

}  // namespace tv
