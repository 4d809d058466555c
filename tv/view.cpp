/*
 * Places views in a tree of owners, writes their cells to the screen buffer of the topmost owner,
 * and moves focus, events and commands through that tree. A write is clipped to the view, then
 * follows the owner chain, where views in front cut it and their shadows darken it; clipMap()
 * keeps the outcome of that walk. The map is tied to layoutEpoch_, so code that changes bounds,
 * visibility, shadow, order or owner has to call layoutChanged() or later writes use old runs.
 * Destroyed views leave their owner at once but may wait in a shared list until their modal loop
 * collects them.
 */
#include "tv/view.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "tv/group.h"

namespace tv {

TCommandSet TView::curCommandSet = [] {
  TCommandSet s;
  s.enableAll();
  return s;
}();
bool TView::commandSetChanged = false;
TPoint TView::shadowSize{2, 1};
uint8_t TView::shadowAttr = 0x08;

namespace {

// Views destroyed while the program runs wait here until the event that
// destroyed them has been handled.
struct Grave {
  TView* view;
  int loopDepth;  // of the modal loop that was running when it was destroyed
};
// A function-local static is built on first use, so the list exists whenever a view is destroyed,
// whatever the order of static initialisation.
std::vector<Grave>& graveyard() {
  static std::vector<Grave> g;
  return g;
}
bool deferDeletes = false;
int loopDepth = 0;

int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Carries one run of cells [x0, x1) of row y up the owner chain. The
// coordinates are those of v's owner; src[k] belongs to column srcX + k.
// Views in front of v (indices before `sibling` are already checked) cut
// the run; their shadows darken it. What reaches the screen buffer goes to
// out(buffer, y, x0, x1, srcX, shadow), in the buffer's coordinates.
template <class Out>
void writeUp(TView* v, size_t sibling, int x0, int x1, int y, int srcX, bool shadow, Out& out) {
  // One level of the tree is handled per turn, and recursion is used just for the pieces split
  // off. A run [2, 10) behind a view covering [4, 6) recurses with [2, 4) and carries on with [6,
  // 10).
  for (;;) {
    TGroup* g = v->owner;
    if (!g) {
      TScreenBuffer* buf = v->screenBufferForWrite();
      if (!buf || y < 0 || y >= buf->height()) return;
      x0 = std::max(x0, 0);
      x1 = std::min(x1, buf->width());
      if (x0 < x1) out(*buf, y, x0, x1, srcX, shadow);
      return;
    }
    // The list runs from front to back, so the views that can cover v are those before its own
    // index.
    const auto& views = g->views();
    const size_t self = size_t(g->indexOf(v));
    for (size_t i = sibling; i < self && x0 < x1; ++i) {
      const TView* s = views[i];
      if (!(s->state & sfVisible)) continue;
      const int sx0 = s->origin.x, sx1 = sx0 + s->size.x;
      const int sy0 = s->origin.y, sy1 = sy0 + s->size.y;
      if (y >= sy0 && y < sy1 && x0 < sx1 && x1 > sx0) {
        // The left piece resumes at i + 1, since the views up to i have been dealt with for it.
        // Starting again at 0 would repeat their cuts and shadows.
        if (x0 < sx0) writeUp(v, i + 1, x0, sx0, y, srcX, shadow, out);
        x0 = sx1;  // the covered middle is dropped
        if (x0 >= x1) return;
      }
      if (s->state & sfShadow) {
        const TPoint sh = TView::shadowSize;
        if (y >= sy0 + sh.y && y < sy1 + sh.y) {
          // Beside the view's body the shadow is the strip to its right; on the rows below, it is
          // the bottom edge shifted right. With shadow size {2, 1}, a 10 by 4 view at (0, 0)
          // darkens columns 10 and 11 on rows 1 to 3, and columns 2 to 11 on row 4.
          const int a = y < sy1 ? sx1 : sx0 + sh.x;
          const int b = sx1 + sh.x;
          if (x0 < b && x1 > a) {
            if (x0 < a) writeUp(v, i + 1, x0, a, y, srcX, shadow, out);
            // The shadowed part goes on with shadow set to true, and nothing further up resets it.
            // Overlapping shadows therefore darken a cell once.
            writeUp(v, i + 1, std::max(x0, a), std::min(x1, b), y, srcX, true, out);
            x0 = b;
            if (x0 >= x1) return;
          }
        }
      }
    }
    // Now in g's coordinates: clip to g and step up.
    if (!(g->state & sfVisible)) return;
    if (y < 0 || y >= g->size.y) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, g->size.x);
    if (x0 >= x1) return;
    x0 += g->origin.x;
    x1 += g->origin.x;
    // srcX moves together with x0 and x1, so x - srcX still names the same source cell at each
    // level.
    srcX += g->origin.x;
    y += g->origin.y;
    v = g;
    sibling = 0;
  }
}

// Copies the cells of a run into the buffer.
struct CopyCells {
  const TScreenCell* src;
  void operator()(TScreenBuffer& buf, int y, int x0, int x1, int srcX, bool shadow) const {
    TScreenCell* row = buf.row(y);
    for (int x = x0; x < x1; ++x) {
      TScreenCell c = src[x - srcX];
      // A shadow replaces the attribute and keeps the character, so text stays readable under it.
      if (shadow) c.attr = TView::shadowAttr;
      row[x] = c;
    }
  }
};

}  // namespace

// What the walk gives for each row of a view: the runs of it that reach the
// screen, view-relative, for the rows [top, top + rows) the owners and the
// buffer leave.
struct TView::TClipMap {
  struct Run {
    int x0, x1;
    bool shadow;
  };
  // layoutEpoch_ starts at 1 and is only incremented, so 0 marks a map that has not been filled.
  uint64_t epoch = 0;
  TView* root = nullptr;
  TScreenBuffer* buffer = nullptr;
  TPoint bufferSize;
  TPoint shadow;
  TPoint global;  // the buffer cell of the view's (0, 0)
  int top = 0, rows = 0;
  std::vector<Run> runs;
  // Row k owns runs rowStart[k] up to but not including rowStart[k + 1]. Values 0, 2, 2 mean two
  // runs on the first row and none on the second, which is fully covered.
  std::vector<uint32_t> rowStart;  // rows + 1 entries into runs
};

TView::TClipMap* TView::clipMap() {
  // Every change of an owner goes with a new epoch, so the root is looked
  // for again only then.
  if (clipMap_ && clipMap_->epoch == layoutEpoch_) {
    TClipMap& m = *clipMap_;
    TScreenBuffer* buf = m.root->screenBufferForWrite();
    // The buffer, its size and shadowSize can change without a call to layoutChanged(), so they
    // are compared on their own.
    if (buf && buf == m.buffer && m.bufferSize == buf->size() && m.shadow == shadowSize) return &m;
  }
  TView* root = this;
  while (root->owner) root = root->owner;
  TScreenBuffer* buf = root->screenBufferForWrite();
  if (!buf) return nullptr;
  if (!clipMap_) clipMap_ = std::make_unique<TClipMap>();
  TClipMap& m = *clipMap_;
  m.epoch = layoutEpoch_;
  m.root = root;
  m.buffer = buf;
  m.bufferSize = buf->size();
  m.shadow = shadowSize;
  m.global = makeGlobal({0, 0});
  const TRect clip = getClipRect();
  // The rows are limited to those inside the buffer. For a 10-row view at global row 20 of a
  // 25-row buffer, with no tighter owner, top is 0 and rows is min(10, 25 - 20) = 5.
  m.top = std::max(clip.a.y, -m.global.y);
  m.rows = std::max(0, std::min(clip.b.y, buf->height() - m.global.y) - m.top);
  m.runs.clear();
  m.rowStart.assign(size_t(m.rows) + 1, 0);
  struct Record {
    TClipMap& m;
    void operator()(TScreenBuffer&, int, int x0, int x1, int srcX, bool shadow) const {
      // The walk starts with srcX at the view's own left edge, so subtracting it turns buffer
      // columns back into view columns.
      m.runs.push_back({x0 - srcX, x1 - srcX, shadow});
    }
  } record{m};
  for (int r = 0; r < m.rows; ++r) {
    const int y = m.top + r;
    if (size.x > 0) writeUp(this, 0, origin.x, origin.x + size.x, origin.y + y, origin.x, false, record);
    m.rowStart[size_t(r) + 1] = uint32_t(m.runs.size());
  }
  return &m;
}

TView::TView(const TRect& bounds) { setBounds(bounds); }

TView::TView(TStreamableInit) {}

// Leaving the owner first keeps its list from holding a pointer to a dead view.
TView::~TView() {
  if (owner) owner->remove(this);
}

// Starts in the owner's coordinates and alternates between cutting to an owner and shifting into
// the next one's coordinates. Views in front are not considered here.
TRect TView::getClipRect() const {
  TRect clip = getBounds();
  const TView* v = this;
  while (v->owner) {
    clip.intersect(v->owner->getExtent());
    clip.move(v->owner->origin.x, v->owner->origin.y);
    v = v->owner;
  }
  // back to this view's coordinates
  const TPoint g = makeGlobal({0, 0});
  clip.move(-g.x, -g.y);
  return clip;
}

// Stores the bounds without drawing, with negative widths and heights becoming 0. Callers that
// need the screen updated go through locate() or changeBounds().
void TView::setBounds(const TRect& bounds) {
  layoutChanged();
  origin = bounds.a;
  size = {std::max(0, bounds.width()), std::max(0, bounds.height())};
}

void TView::sizeLimits(TPoint& min, TPoint& max) {
  // No upper limit: a view may be larger than its owner (it is clipped), so
  // shrinking the owner and growing it back gives the old bounds again.
  min = {0, 0};
  // Half the int range leaves room to add a size to an ordinary coordinate without overflow.
  max = {INT_MAX / 2, INT_MAX / 2};
}

void TView::calcBounds(TRect& bounds, TPoint delta) {
  const TPoint os = owner ? owner->size : TPoint{0, 0};
  // Bounds that differ from the ones handed out last time were set by someone else, so they become
  // the new starting point. This relies on the caller applying the result as it is.
  if (!haveOwnBounds_ || getBounds() != givenBounds_) {
    ownBounds_ = getBounds();
    // os is the owner's size after the change, so os - delta is the size that the current bounds
    // belonged to.
    ownOwnerSize_ = os - delta;
    haveOwnBounds_ = true;
  }
  // The whole change of the owner's size since the own bounds were taken.
  const TPoint d = os - ownOwnerSize_;
  // Starting from the own bounds avoids rounding drift. A right edge at 80 that follows an owner
  // going from 80 to 60 and back gets 60, then 80 again, because d returns to 0.
  bounds = ownBounds_;
  auto grow = [this](int& i, int s, int change) {
    // s - change is the owner's old size, and adding half of it rounds to the nearest cell. An
    // edge at 20 with an owner growing from 80 to 120 gives (2400 + 40) / 80 = 30. An old size of
    // 0 falls back to plain addition, which avoids a division by zero.
    if ((growMode & gfGrowRel) && s - change > 0)
      i = (i * s + ((s - change) >> 1)) / (s - change);
    else
      i += change;
  };
  if (growMode & gfGrowLoX) grow(bounds.a.x, os.x, d.x);
  if (growMode & gfGrowHiX) grow(bounds.b.x, os.x, d.x);
  if (growMode & gfGrowLoY) grow(bounds.a.y, os.y, d.y);
  if (growMode & gfGrowHiY) grow(bounds.b.y, os.y, d.y);
  TPoint min, max;
  sizeLimits(min, max);
  // The inner min lets the maximum win when the limits cross: min 16 and max 10 give a width of
  // 10.
  const int w = clampInt(bounds.width(), std::min(min.x, max.x), max.x);
  const int h = clampInt(bounds.height(), std::min(min.y, max.y), max.y);
  // Cut by the limits (a window larger than its owner): inside the owner.
  if (w < bounds.width()) bounds.a.x = std::max(0, std::min(bounds.a.x, os.x - w));
  if (h < bounds.height()) bounds.a.y = std::max(0, std::min(bounds.a.y, os.y - h));
  bounds.b.x = bounds.a.x + w;
  bounds.b.y = bounds.a.y + h;
  // Negative sizes are floored just as setBounds() does it. Otherwise the comparison with
  // getBounds() next time would take the view for moved by hand.
  givenBounds_ = TRect(bounds.a, bounds.a + TPoint{std::max(0, w), std::max(0, h)});
}

void TView::changeBounds(const TRect& bounds) {
  setBounds(bounds);
  drawView();
}

void TView::locate(TRect bounds) {
  TPoint min, max;
  sizeLimits(min, max);
  bounds.b.x = bounds.a.x + clampInt(bounds.width(), std::min(min.x, max.x), max.x);
  bounds.b.y = bounds.a.y + clampInt(bounds.height(), std::min(min.y, max.y), max.y);
  // Unchanged bounds end here, so a drag that is stopped by its limits causes no redraw.
  if (bounds == getBounds()) return;
  changeBounds(bounds);
  // What the view uncovered (and its shadow) belongs to the owner again.
  if (owner && (state & sfVisible)) owner->drawView();
}

void TView::moveTo(int x, int y) { locate(TRect(x, y, x + size.x, y + size.y)); }
void TView::growTo(int x, int y) { locate(TRect(origin.x, origin.y, origin.x + x, origin.y + y)); }

TPoint TView::makeGlobal(TPoint p) const {
  for (const TView* v = this; v; v = v->owner) p = p + v->origin;
  return p;
}

TPoint TView::makeLocal(TPoint p) const {
  for (const TView* v = this; v; v = v->owner) p = p - v->origin;
  return p;
}

// Tests the rectangle alone: a hidden view, or one covered by another, can still answer true.
bool TView::mouseInView(TPoint global) const { return getExtent().contains(makeLocal(global)); }

bool TView::containsMouse(const TEvent& event) const { return (state & sfVisible) && mouseInView(event.mouse.where); }

namespace {

void moveGrow(TView* v, TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize, uint8_t mode) {
  s.x = clampInt(s.x, std::min(minSize.x, maxSize.x), maxSize.x);
  s.y = clampInt(s.y, std::min(minSize.y, maxSize.y), maxSize.y);
  // Keep at least a corner reachable, or the whole view within the limits
  // on the edges the mode names.
  p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
  // At least one row stays inside the limits. With limits 0 to 25 and a height of 10, p.y may run
  // from -9 to 24.
  p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
  if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
  if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
  // The high limits are applied after the low ones, so a view larger than the limits lines up with
  // their right or bottom edge and sticks out on the other side.
  if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
  if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
  v->locate(TRect(p.x, p.y, p.x + s.x, p.y + s.y));
}

}  // namespace

void TView::dragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  setState(sfDragging, true);
  if (event.what == evMouseDown) {
    const TPoint local = owner ? owner->makeLocal(event.mouse.where) : event.mouse.where;
    if (mode & dmDragMove) {
      // The offset keeps the grabbed cell under the mouse. With the origin at column 10 and a
      // press at column 13 it is -3, so a mouse at 20 puts the view at 17.
      const TPoint offset = origin - local;
      do {
        const TPoint m = owner ? owner->makeLocal(event.mouse.where) : event.mouse.where;
        moveGrow(this, m + offset, size, limits, minSize, maxSize, mode);
      } while (mouseEvent(event, evMouseMove));
    } else if (mode & dmDragGrow) {
      // Here the offset ties the size to the mouse: width 20 pressed at column 29 gives -9, and a
      // mouse at 34 makes the width 25.
      const TPoint offset = size - local;
      do {
        const TPoint m = owner ? owner->makeLocal(event.mouse.where) : event.mouse.where;
        moveGrow(this, origin, m + offset, limits, minSize, maxSize, mode);
      } while (mouseEvent(event, evMouseMove));
    }
  } else {
    const TRect saved = getBounds();
    for (;;) {
      // Waits for a fresh key first, so the event that started the drag is not itself taken as a
      // movement.
      keyEvent(event);
      TPoint p = origin;
      TPoint s = size;
      // Shift sizes the view only if the mode allows growing; otherwise the arrows still move it
      // when dmDragMove is set.
      const bool grow = (event.keyDown.controlKeyState & kbShift) && (mode & dmDragGrow);
      const bool move = !grow && (mode & dmDragMove);
      const TKeyCode k = event.keyDown.keyCode;
      int dx = 0, dy = 0;
      switch (k) {
        case kbLeft: dx = -1; break;
        case kbRight: dx = 1; break;
        case kbUp: dy = -1; break;
        case kbDown: dy = 1; break;
        case kbCtrlLeft: dx = -8; break;
        case kbCtrlRight: dx = 8; break;
        case kbHome:
          if (move) p.x = limits.a.x;
          break;
        case kbEnd:
          if (move) p.x = limits.b.x - s.x;
          break;
        case kbPgUp:
          if (move) p.y = limits.a.y;
          break;
        case kbPgDn:
          if (move) p.y = limits.b.y - s.y;
          break;
        case kbEnter:
          setState(sfDragging, false);
          clearEvent(event);
          return;
        case kbEsc:
          locate(saved);
          setState(sfDragging, false);
          clearEvent(event);
          return;
        default: break;
      }
      if (grow) {
        s.x += dx;
        s.y += dy;
      } else if (move) {
        p.x += dx;
        p.y += dy;
      }
      moveGrow(this, p, s, limits, minSize, maxSize, mode);
    }
  }
  setState(sfDragging, false);
}

void TView::draw() {
  TDrawBuffer b;
  b.moveChar(0, ' ', mapColor(1), size.x);
  writeLine(0, 0, size.x, size.y, b);
}

bool TView::exposed() const { return (state & sfExposed) && size.x > 0 && size.y > 0; }

void TView::drawView() {
  if (exposed()) draw();
}

void TView::hide() {
  if (state & sfVisible) setState(sfVisible, false);
}

void TView::show() {
  if (!(state & sfVisible)) setState(sfVisible, true);
}

void TView::writeBuf(int x, int y, int w, int h, const TScreenCell* cells) { writeRows(x, y, w, h, cells, size_t(w)); }

// Clips the columns to the view once, then sends each row through the cached runs or, with no map,
// through a full walk. A stride of 0 reads the same source row again for each row written.
void TView::writeRows(int x, int y, int w, int h, const TScreenCell* cells, size_t stride) {
  if (!(state & sfExposed) || w <= 0) return;
  const int x0 = std::max(x, 0);
  const int x1 = std::min(x + w, size.x);
  if (x0 >= x1) return;
  TClipMap* m = cachedClipping && owner ? clipMap() : nullptr;
  for (int r = 0; r < h; ++r) {
    const int yy = y + r;
    if (yy < 0 || yy >= size.y) continue;
    const TScreenCell* src = cells + size_t(r) * stride;
    if (!m) {
      CopyCells copy{src};
      writeUp(this, 0, x0 + origin.x, x1 + origin.x, yy + origin.y, x + origin.x, false, copy);
      continue;
    }
    const int k = yy - m->top;
    if (k < 0 || k >= m->rows) continue;
    // The pointer is shifted by the view's global column, so row[c] can be indexed with view
    // columns, as the runs are.
    TScreenCell* row = m->buffer->row(m->global.y + yy) + m->global.x;
    for (uint32_t i = m->rowStart[size_t(k)]; i < m->rowStart[size_t(k) + 1]; ++i) {
      const TClipMap::Run& run = m->runs[i];
      const int a = std::max(run.x0, x0), b = std::min(run.x1, x1);
      if (a >= b) continue;
      if (run.shadow) {
        for (int c = a; c < b; ++c) row[c] = {src[c - x].ch, shadowAttr};
      } else {
        std::copy(src + (a - x), src + (b - x), row + a);
      }
    }
  }
}

void TView::writeBuf(int x, int y, int w, int h, const TDrawBuffer& b) {
  if (w <= 0 || h <= 0) return;
  w = std::min(w, TDrawBuffer::kMaxWidth);
  // Caps the rows so that w * h cells fit in the line buffer. Since w is already between 1 and
  // kMaxWidth, the quotient is at least 1.
  h = std::min(h, TDrawBuffer::kMaxWidth / w);
  writeBuf(x, y, w, h, b.data());
}

void TView::writeLine(int x, int y, int w, int h, const TDrawBuffer& b) {
  writeRows(x, y, std::min(w, TDrawBuffer::kMaxWidth), h, b.data(), 0);
}

void TView::writeChar(int x, int y, uint8_t c, uint8_t color, int count) {
  if (count <= 0) return;
  TDrawBuffer b;
  b.moveChar(0, c, mapColor(color), count);
  writeBuf(x, y, std::min(count, TDrawBuffer::kMaxWidth), 1, b.data());
}

void TView::writeStr(int x, int y, std::string_view text, uint8_t color) {
  if (text.empty()) return;
  TDrawBuffer b;
  // moveStr() answers how many cells it filled, and that count, not the byte length of the text,
  // is the width written.
  const int n = b.moveStr(0, text, mapColor(color));
  writeBuf(x, y, n, 1, b.data());
}

TPalette TView::getPalette() const { return {}; }

// Translates the index through each non-empty palette from this view up to the root; the last
// result is the attribute. Palette indices count from 1, so 0, an index past the end or an entry
// of 0 gives errorAttr.
uint8_t TView::mapColor(uint8_t index) const {
  uint8_t color = index;
  for (const TView* p = this; p; p = p->owner) {
    const TPalette pal = p->getPalette();
    if (pal.empty()) continue;
    if (color == 0 || color > pal.size()) return errorAttr;
    color = pal[color];
    if (color == 0) return errorAttr;
  }
  return color;
}

TAttrPair TView::getColor(uint16_t colorPair) const {
  // A pair of 0x0705 maps index 5 as the normal colour and index 7 as the highlight.
  return {mapColor(uint8_t(colorPair & 0xFF)), mapColor(uint8_t(colorPair >> 8))};
}

void TView::setCursor(int x, int y) { cursor = {x, y}; }

void TView::setState(uint16_t aState, bool enable) {
  if (enable)
    state |= aState;
  else
    state &= uint16_t(~aState);
  if (aState & (sfVisible | sfShadow)) layoutChanged();
  if (!owner) return;
  // The switch compares the whole argument, so a call with several flags combined changes the bits
  // but runs none of these follow-ups. Set sfVisible, sfShadow and sfFocused one at a time.
  switch (aState) {
    case sfVisible:
      // Exposure has to be updated before drawView(), which draws nothing while sfExposed is
      // clear.
      if (owner->state & sfExposed) setState(sfExposed, enable);
      if (enable) drawView();
      // The owner draws what it uncovers, and a shadow or a border it gains.
      if (!enable || (state & sfShadow) || (options & ofFramed)) owner->drawView();
      if (options & ofSelectable) owner->resetCurrent();
      break;
    case sfShadow: owner->drawView(); break;
    case sfFocused: message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this); break;
    default: break;
  }
}

void TView::select() {
  if (!(options & ofSelectable)) return;
  if (options & ofTopSelect)
    makeFirst();
  else if (owner)
    owner->setCurrent(this, TSelectMode::normalSelect);
}

// Owners are focused first, from the outside in, and the current view of each can refuse through
// valid() if it has ofValidate. True means nobody refused: a view without ofSelectable also gets
// true, though select() does nothing for it.
bool TView::focus() {
  if (state & (sfSelected | sfModal)) return true;
  if (!owner) return true;
  if (!owner->focus()) return false;
  TView* cur = owner->current;
  if (cur && (cur->options & ofValidate) && !cur->valid(cmReleasedFocus)) return false;
  select();
  return true;
}

void TView::makeFirst() {
  if (owner) putInFrontOf(owner->first());
}

void TView::putInFrontOf(TView* target) {
  if (!owner || target == this) return;
  TGroup* g = owner;
  if (target && target->owner != g) return;
  auto& views = g->views_;
  layoutChanged();
  const int from = g->indexOf(this);
  views.erase(views.begin() + from);
  // The target is looked up after the erase because removing a view shifts those behind it. Moving
  // A before C in [A, B, C] leaves [B, C], finds C at 1 and gives [B, A, C].
  const int to = target ? g->indexOf(target) : int(views.size());
  views.insert(views.begin() + to, this);
  if (state & sfVisible) g->drawView();
  if (options & ofSelectable) g->resetCurrent();
}

TView* TView::nextView() const {
  if (!owner) return nullptr;
  const auto& v = owner->views();
  const int i = owner->indexOf(this);
  return size_t(i + 1) < v.size() ? v[size_t(i + 1)] : nullptr;
}

TView* TView::prevView() const {
  if (!owner) return nullptr;
  const int i = owner->indexOf(this);
  return i > 0 ? owner->views()[size_t(i - 1)] : nullptr;
}

TView* TView::topView() {
  TView* p = this;
  while (p && !(p->state & sfModal)) p = p->owner;
  return p;
}

bool TView::valid(uint16_t) { return true; }

uint16_t TView::getHelpCtx() {
  if (state & sfDragging) return hcDragging;
  return helpCtx;
}

size_t TView::dataSize() { return 0; }
void TView::getData(void*) {}
void TView::setData(const void*) {}

void TView::handleEvent(TEvent& event) {
  if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
    // Without ofFirstClick the press that focuses the view is used up by doing so. With it, the
    // press survives for the derived handler unless the focus was refused.
    if (!focus() || !(options & ofFirstClick)) clearEvent(event);
  }
}

void TView::getEvent(TEvent& event) {
  if (owner)
    owner->getEvent(event);
  else
    event.what = evNothing;
}

void TView::putEvent(const TEvent& event) {
  if (owner) owner->putEvent(event);
}

void TView::clearEvent(TEvent& event) {
  event.what = evNothing;
  // message() returns this pointer to the sender, which is how a broadcast finds out who answered
  // it.
  event.message.infoPtr = this;
}

void TView::keyEvent(TEvent& event) {
  // Events of other kinds that arrive while waiting are dropped.
  do getEvent(event);
  while (event.what != evKeyDown);
}

bool TView::mouseEvent(TEvent& event, uint16_t mask) {
  for (;;) {
    // Kept so that the made-up release below carries the other fields of the last event the caller
    // saw.
    const TEvent last = event;
    getEvent(event);
    // The mask is tested before the ending conditions, so a caller that asks for evMouseDown
    // receives it here instead of having its tracking ended.
    if (event.what & mask) return true;
    if (event.what == evMouseUp) return false;
    if (event.what & (evKeyDown | evMouseDown | evCommand)) {
      // Terminals lose releases: a key, a new press or a command ends the
      // tracking as a release far from every view (so nothing is chosen)
      // and then acts as it would have.
      putEvent(event);
      event = last;
      event.what = evMouseUp;
      event.mouse.buttons = 0;
      event.mouse.where = kNowhere;
      return false;
    }
  }
}

void TView::endModal(uint16_t command) {
  // Passes the command to the nearest modal owner. The test against this stops a modal view that
  // uses this base version from calling itself forever.
  if (TView* top = topView(); top && top != this) top->endModal(command);
}

uint16_t TView::execute() { return cmCancel; }

void TView::enableCommand(uint16_t command) {
  // The flag is raised on a real change only, so enabling an enabled command causes no update.
  // Nothing here lowers it again.
  if (!curCommandSet.has(command)) commandSetChanged = true;
  curCommandSet.enable(command);
}

void TView::disableCommand(uint16_t command) {
  if (curCommandSet.has(command)) commandSetChanged = true;
  curCommandSet.disable(command);
}

void TView::enableCommands(const TCommandSet& commands) {
  TCommandSet s = curCommandSet;
  s.enable(commands);
  setCommands(s);
}

void TView::disableCommands(const TCommandSet& commands) {
  TCommandSet s = curCommandSet;
  s.disable(commands);
  setCommands(s);
}

void TView::setCommands(const TCommandSet& commands) {
  if (!(commands == curCommandSet)) commandSetChanged = true;
  curCommandSet = commands;
}

void TView::destroy(TView* view) {
  if (!view) return;
  // Removal happens at once even when the delete waits, so the owner stops drawing the view and
  // sending it events.
  if (view->owner) view->owner->remove(view);
  if (deferDeletes) {
    graveyard().push_back({view, loopDepth});
    deepestGrave_ = std::max(deepestGrave_, loopDepth);
  } else {
    delete view;
  }
}

void TView::collectGraves(int minLoopDepth) {
  auto& g = graveyard();
  // Deleting may destroy more views; take them one at a time.
  for (size_t i = g.size(); i-- > 0;) {
    // Views destroyed in outer loops stay, as their handlers may still be on the stack. With
    // graves at depths 1 and 2, a call with 2 deletes just the second.
    if (i >= g.size() || g[i].loopDepth < minLoopDepth) continue;
    TView* v = g[i].view;
    // The entry goes before the delete, because the destructor may destroy further views and so
    // add to this list.
    g.erase(g.begin() + long(i));
    delete v;
  }
  deepestGrave_ = -1;
  // Recounted from what is left, including graves added during the deletes above, so that the
  // inline test in collectGarbage() sees them next time.
  for (const Grave& grave : g) deepestGrave_ = std::max(deepestGrave_, grave.loopDepth);
}

// The outermost loop gets depth 1, and each call needs a matching leaveLoop(), or later graves are
// filed under the wrong depth.
int TView::enterLoop() { return ++loopDepth; }
int TView::currentLoopDepth() { return loopDepth; }
void TView::leaveLoop() { --loopDepth; }

void TView::setDeferredDeletes(bool on) {
  // Cleared before collecting, so views destroyed by these destructors are deleted directly
  // instead of queued again.
  deferDeletes = on;
  if (!on) collectGarbage();
}

// Climbs to the root, checking at each level that the cell lies inside a visible view and that no
// visible view in front covers it. Shadows do not hide the cursor, and where is written only on
// success.
bool TView::cursorVisibleOnScreen(TPoint& where) const {
  if (!(state & sfCursorVis) || !(state & sfExposed)) return false;
  TPoint p = cursor;
  const TView* v = this;
  for (;;) {
    if (!(v->state & sfVisible)) return false;
    if (p.x < 0 || p.y < 0 || p.x >= v->size.x || p.y >= v->size.y) return false;
    p = p + v->origin;
    const TGroup* g = v->owner;
    if (!g) break;
    for (const TView* s : g->views()) {
      if (s == v) break;
      if ((s->state & sfVisible) && s->getBounds().contains(p)) return false;
    }
    v = g;
  }
  where = p;
  return true;
}

void* message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = infoPtr;
  receiver->handleEvent(event);
  // A handler that sets evNothing without going through clearEvent() leaves the sender's own
  // infoPtr in place, and that is then returned.
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

}  // namespace tv
