/*
 * Lays items out in columns, top to bottom and then left to right, and turns mouse and key events
 * into calls of the virtual press and movedTo. The subclasses decide what value means: a bit per
 * item for check boxes, the item's index for radio buttons. Drawing asks mark() for the state, so
 * it follows value without a copy. Layout is computed anew from size.y and the texts on each use,
 * through columnWidth and itemPos.
 */
#include "tv/cluster.h"

#include <algorithm>
#include <cstring>

#include "tv/group.h"
#include "tv/menu.h"

namespace tv {

namespace {
const uint8_t cpCluster[] = {16, 17, 18, 18, 31};
constexpr int kIconWidth = 5;  // " [ ] " before the text
constexpr uint32_t kMaxItems = 256;
}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> aStrings)
    : TView(bounds), strings(std::move(aStrings)) {
  // The pre- and post-process options let the cluster see keys while another view has the focus,
  // which its hot letters depend on.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  setCursor(2, 0);
  showCursor();
}

TPalette TCluster::getPalette() const { return TPalette(cpCluster); }

// The record carries the low 16 bits of value, while the stream form in write keeps all 32. Copied
// bytewise, so rec needs no alignment.
void TCluster::getData(void* rec) {
  const uint16_t v = uint16_t(value);
  std::memcpy(rec, &v, sizeof v);
}

void TCluster::setData(const void* rec) {
  uint16_t v = 0;
  std::memcpy(&v, rec, sizeof v);
  value = v;
  drawView();
}

// The widest text of the column plus the icon and one blank column as a gap: texts of 3 and 5
// cells give 5 + 5 + 1 = 11. The row count is at least 1 here and elsewhere because it is also
// used as a divisor.
int TCluster::columnWidth(int col) const {
  const int rows = std::max(1, size.y);
  int w = 0;
  for (int i = col * rows; i < int(strings.size()) && i < (col + 1) * rows; ++i)
    w = std::max(w, cstrLen(strings[size_t(i)]));
  return w + kIconWidth + 1;
}

// With 3 rows, item 4 is in column 1, row 1, and its x is the width of column 0.
TPoint TCluster::itemPos(int item) const {
  const int rows = std::max(1, size.y);
  const int col = item / rows;
  int x = 0;
  for (int c = 0; c < col; ++c) x += columnWidth(c);
  return {x, item % rows};
}

int TCluster::findSel(TPoint local) const {
  if (local.x < 0 || local.y < 0 || local.x >= size.x || local.y >= size.y) return -1;
  const int rows = std::max(1, size.y);
  int x = 0;
  for (int col = 0; col * rows < int(strings.size()); ++col) {
    const int w = columnWidth(col);
    if (local.x < x + w) {
      // A short last column has blank cells below its items; those give -1 as well.
      const int i = col * rows + local.y;
      return i < int(strings.size()) ? i : -1;
    }
    x += w;
  }
  return -1;
}

void TCluster::drawBox(std::string_view icon, int markAt, uint8_t marker) {
  const TAttrPair cNorm = (state & sfDisabled) ? getColor(0x0505) : getColor(0x0301);
  const TAttrPair cSel = getColor(0x0402);
  TDrawBuffer b;
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, ' ', cNorm.normal, size.x);
    for (int i = y; i < int(strings.size()); i += std::max(1, size.y)) {
      const TPoint p = itemPos(i);
      if (p.x >= size.x) break;
      const TAttrPair c = (i == sel && (state & sfFocused)) ? cSel : cNorm;
      // One cell less than the column width, so the selection bar stops before the gap.
      b.moveChar(p.x, ' ', c.normal, columnWidth(i / std::max(1, size.y)) - 1);
      b.moveStr(p.x, icon, cNorm.normal);
      if (mark(i)) b.putChar(p.x + markAt, marker);
      b.moveCStr(p.x + kIconWidth, strings[size_t(i)], c);
    }
    writeBuf(0, y, size.x, 1, b);
  }
  // The cursor sits on the mark of the selected item, whether or not the cluster is focused.
  const TPoint p = itemPos(sel);
  setCursor(p.x + markAt, p.y);
}

void TCluster::moveSel(int to) {
  const int n = int(strings.size());
  if (n == 0) return;
  // The second modulo handles negative steps: with 5 items, -1 becomes (-1 + 5) % 5 = 4 and 5
  // becomes 0. The empty case has to return earlier, as it would divide by zero.
  sel = ((to % n) + n) % n;
  movedTo(sel);
  drawView();
}

void TCluster::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (!(options & ofSelectable) || (state & sfDisabled)) return;
  switch (event.what) {
    case evMouseDown: {
      if (!mouseInView(event.mouse.where)) break;
      const int i = findSel(makeLocal(event.mouse.where));
      if (i >= 0) {
        sel = i;
        press(i);
        movedTo(i);
        drawView();
      }
      // A click inside the view is consumed even when it hits no item.
      clearEvent(event);
      break;
    }
    case evKeyDown: {
      const TKeyCode key = event.keyDown.keyCode;
      const int rows = std::max(1, size.y);
      if (state & sfFocused) {
        switch (key) {
          case kbUp:
            moveSel(sel - 1);
            clearEvent(event);
            return;
          case kbDown:
            moveSel(sel + 1);
            clearEvent(event);
            return;
          case kbLeft:
            // Without a column on that side, the move falls back to one item. With 5 items in 3
            // rows, Left from 1 goes to 0, and Left from 0 wraps to 4.
            if (sel - rows >= 0)
              moveSel(sel - rows);
            else
              moveSel(sel - 1);
            clearEvent(event);
            return;
          case kbRight:
            if (sel + rows < int(strings.size()))
              moveSel(sel + rows);
            else
              moveSel(sel + 1);
            clearEvent(event);
            return;
          case kbSpace:
            press(sel);
            drawView();
            clearEvent(event);
            return;
          default: break;
        }
      }
      // In the post-process phase the focused control has had its chance at the key, so a plain
      // letter cannot be taken from an input line that uses it.
      const bool plainAllowed = (state & sfFocused) || (owner && owner->phase == phPostProcess);
      for (int i = 0; i < int(strings.size()); ++i) {
        const std::string& s = strings[size_t(i)];
        // A key with no character is tried as Alt+letter, any other as a plain letter. The first
        // match wins when two items share a letter.
        const bool hit =
            charOf(key) == 0 ? matchesHotLetter(s, key, true) : plainAllowed && matchesHotLetter(s, key, false);
        if (hit) {
          focus();
          sel = i;
          press(i);
          movedTo(i);
          drawView();
          clearEvent(event);
          return;
        }
      }
      break;
    }
    default: break;
  }
}

void TCluster::setState(uint16_t aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfSelected | sfFocused | sfDisabled)) drawView();
}

void TCluster::write(opstream& os) const {
  TView::write(os);
  os.writeLong(value);
  os.writeWord(uint16_t(sel));
  os.writeWord(uint16_t(strings.size()));
  for (const std::string& s : strings) os.writeString(s);
}

void TCluster::read(ipstream& is) {
  TView::read(is);
  value = is.readLong();
  sel = is.readWord();
  const uint32_t n = is.readWord();
  // The count comes from the stream, so it is bounded before any strings are read.
  if (n > kMaxItems) {
    is.setError();
    return;
  }
  strings.clear();
  for (uint32_t i = 0; i < n && is.good(); ++i) strings.push_back(is.readString(256));
  // Keeps sel a usable index, or 0 for an empty list.
  if (sel >= int(strings.size())) sel = 0;
}

void TCheckBoxes::draw() { drawBox(" [ ] ", 2, 'X'); }
// The range test keeps the shift defined, since value has 32 bits. Item 3 is bit value 8, and
// press flips it.
bool TCheckBoxes::mark(int item) { return item >= 0 && item < 32 && (value & (1u << item)) != 0; }
void TCheckBoxes::press(int item) {
  if (item >= 0 && item < 32) value ^= 1u << item;
}
TStreamable* TCheckBoxes::build() { return new TCheckBoxes(streamableInit); }

void TRadioButtons::draw() { drawBox(" ( ) ", 2, 0x07); }
bool TRadioButtons::mark(int item) { return uint32_t(item) == value; }
void TRadioButtons::press(int item) { value = uint32_t(item); }
// Moving the selection is itself a choice, so the arrows change the value without Space.
void TRadioButtons::movedTo(int item) { value = uint32_t(item); }
void TRadioButtons::setData(const void* rec) {
  TCluster::setData(rec);
  // A value beyond the items leaves sel where it was, and no item is marked.
  if (value < strings.size()) sel = int(value);
}
TStreamable* TRadioButtons::build() { return new TRadioButtons(streamableInit); }

}  // namespace tv
