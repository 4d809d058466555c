/*
 * Edits one line of text that may be longer than its view. Cursor, scroll position and selection
 * are character indexes into data; the selection runs from selStart up to but not including selEnd
 * and is empty when they are equal. Code that moves the cursor or changes the text then calls
 * adjustFirst, which brings the indexes back in range and the cursor into view, before drawing.
 * handleEvent passes keys to editKey and tracks mouse drags itself.
 */
#include "tv/input_line.h"

#include <algorithm>
#include <cstring>

namespace tv {

namespace {
const uint8_t cpInputLine[] = {19, 19, 20, 21};
constexpr uint8_t kLeftArrow = 0x11, kRightArrow = 0x10;
constexpr int kMaxStreamLen = 4096;
}  // namespace

// aMaxLen counts one more than the characters kept: 81 allows 80, while 0 and 1 allow none.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen) : TView(bounds), maxLen(std::max(0, aMaxLen - 1)) {
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
}

TPalette TInputLine::getPalette() const { return TPalette(cpInputLine); }

void TInputLine::draw() {
  const uint8_t color = (state & sfFocused) ? mapColor(2) : mapColor(1);
  const uint8_t selColor = mapColor(3);
  const uint8_t arrows = mapColor(4);
  // The first and last columns are kept for the arrows that show there is more text on that side.
  const int shown = std::max(0, size.x - 2);
  TDrawBuffer b;
  b.moveChar(0, ' ', color, size.x);
  const int n = int(data.size());
  for (int i = 0; i < shown && firstPos + i < n; ++i) {
    const int k = firstPos + i;
    b.putChar(1 + i, uint8_t(data[size_t(k)]));
    if ((state & sfFocused) && k >= selStart && k < selEnd) b.putAttribute(1 + i, selColor);
  }
  if (firstPos > 0) {
    b.putChar(0, kLeftArrow);
    b.putAttribute(0, arrows);
  }
  if (n - firstPos > shown && size.x > 1) {
    b.putChar(size.x - 1, kRightArrow);
    b.putAttribute(size.x - 1, arrows);
  }
  writeLine(0, 0, size.x, size.y, b);
  setCursor(curPos - firstPos + 1, 0);
}

void TInputLine::adjustFirst() {
  curPos = std::clamp(curPos, 0, int(data.size()));
  if (firstPos > curPos) firstPos = curPos;
  // The smallest firstPos that still shows the cursor: at width 10 and curPos 12 it is 4, which
  // draw turns into column 12 - 4 + 1 = 9, the last one.
  const int minFirst = curPos - size.x + 2;
  if (firstPos < minFirst) firstPos = minFirst;
  firstPos = std::max(0, firstPos);
}

// Puts the cursor at the end of the selection; with enable false it clears the selection and
// returns the cursor to the start.
void TInputLine::selectAll(bool enable) {
  selStart = 0;
  selEnd = enable ? int(data.size()) : 0;
  curPos = selEnd;
  anchor_ = 0;
  firstPos = 0;
  adjustFirst();
  drawView();
}

void TInputLine::setText(std::string_view text) {
  data.assign(text.substr(0, size_t(maxLen)));
  selStart = selEnd = 0;
  curPos = int(data.size());
  firstPos = 0;
  adjustFirst();
  drawView();
}

void TInputLine::getData(void* rec) {
  char* out = static_cast<char*>(rec);
  // Cleared first, so the bytes after a shorter text are zero and not left over from the record's
  // earlier use.
  std::memset(out, 0, dataSize());
  std::memcpy(out, data.data(), std::min(data.size(), size_t(maxLen)));
}

void TInputLine::setData(const void* rec) {
  const char* in = static_cast<const char*>(rec);
  // The search for the end stops at maxLen, so a record filled without a closing zero is not read
  // beyond that.
  const size_t len = strnlen(in, size_t(maxLen));
  data.assign(in, len);
  selectAll(true);
}

void TInputLine::deleteSelection() {
  if (selStart < selEnd) {
    data.erase(size_t(selStart), size_t(selEnd - selStart));
    curPos = selStart;
  }
  selStart = selEnd = 0;
}

void TInputLine::setState(uint16_t aState, bool enable) {
  TView::setState(aState, enable);
  // Gaining the selection marks the whole text, so typing replaces it; losing it clears the mark.
  // A change of focus needs just a redraw, as the colours depend on it.
  if (aState == sfSelected || (aState == sfActive && (state & sfSelected)))
    selectAll(enable);
  else if (aState & sfFocused)
    drawView();
}

// Returns false for keys it has no use for, which leaves the event for others: Down, for one, goes
// on to a THistory.
bool TInputLine::editKey(const TKeyDownEvent& key) {
  const bool extend = (key.controlKeyState & kbShift) != 0;
  const int before = curPos;
  const int n = int(data.size());
  bool moved = false;
  switch (key.keyCode) {
    case kbLeft:
      curPos = std::max(0, curPos - 1);
      moved = true;
      break;
    case kbRight:
      curPos = std::min(n, curPos + 1);
      moved = true;
      break;
    case kbHome:
      curPos = 0;
      moved = true;
      break;
    case kbEnd:
      curPos = n;
      moved = true;
      break;
    case kbBack:
      if (selStart < selEnd)
        deleteSelection();
      else if (curPos > 0)
        data.erase(size_t(--curPos), 1);
      break;
    case kbDel:
      if (selStart < selEnd)
        deleteSelection();
      else if (curPos < n)
        data.erase(size_t(curPos), 1);
      break;
    case kbIns: setState(sfCursorIns, !(state & sfCursorIns)); break;
    default:
      if (key.keyCode == ctrlKey('y')) {
        data.clear();
        curPos = 0;
        selStart = selEnd = 0;
        break;
      }
      {
        const uint8_t c = key.charCode();
        if (c < ' ' || c == 0x7F) return false;
        // Done before the length check, so a full line still accepts a character typed over
        // selected text.
        deleteSelection();
        if (overwrite() && curPos < int(data.size())) data.erase(size_t(curPos), 1);
        // In a full line the character is dropped, yet the key still counts as handled.
        if (int(data.size()) < maxLen) data.insert(size_t(curPos++), 1, char(c));
      }
      break;
  }
  if (moved) {
    if (extend) {
      // Without a selection the old cursor position becomes the fixed end. From 3, Shift-Right
      // twice selects 3 to 5; Shift-Left three times then passes the anchor and selects 2 to 3.
      if (selStart == selEnd) anchor_ = before;
      selStart = std::min(anchor_, curPos);
      selEnd = std::max(anchor_, curPos);
    } else {
      selStart = selEnd = 0;
    }
  }
  adjustFirst();
  drawView();
  return true;
}

int TInputLine::mouseDelta(const TEvent& event) const {
  const TPoint p = makeLocal(event.mouse.where);
  if (p.x <= 0) return -1;
  if (p.x >= size.x - 1) return 1;
  return 0;
}

void TInputLine::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  // Tested after the base class has run, since a click may select the view there.
  if (!(state & sfSelected)) return;
  switch (event.what) {
    case evMouseDown: {
      // Click places the cursor; dragging selects, scrolling at the ends.
      auto posAt = [&](const TEvent& e) {
        const TPoint p = makeLocal(e.mouse.where);
        // Column 0 belongs to the arrow, hence the - 1: with firstPos 4, column 3 is character 6.
        return std::clamp(firstPos + p.x - 1, 0, int(data.size()));
      };
      anchor_ = posAt(event);
      curPos = anchor_;
      selStart = selEnd = 0;
      adjustFirst();
      drawView();
      while (mouseEvent(event, evMouseMove | evMouseAuto)) {
        const int d = mouseDelta(event);
        // Auto events repeat while the button is held, so resting on an edge column moves the
        // cursor one character per event and scrolls the text along.
        if (d != 0 && event.what == evMouseAuto) {
          curPos = std::clamp(curPos + d, 0, int(data.size()));
        } else {
          curPos = posAt(event);
        }
        selStart = std::min(anchor_, curPos);
        selEnd = std::max(anchor_, curPos);
        adjustFirst();
        drawView();
      }
      clearEvent(event);
      break;
    }
    case evKeyDown:
      if (editKey(event.keyDown)) clearEvent(event);
      break;
    default: break;
  }
}

void TInputLine::write(opstream& os) const {
  TView::write(os);
  os.writeWord(uint16_t(maxLen));
  os.writeWord(uint16_t(curPos));
  os.writeWord(uint16_t(firstPos));
  os.writeWord(uint16_t(selStart));
  os.writeWord(uint16_t(selEnd));
  os.writeString(data);
}

void TInputLine::read(ipstream& is) {
  TView::read(is);
  // Read first, and capped, because it limits the string read below.
  maxLen = std::min<int>(is.readWord(), kMaxStreamLen);
  curPos = is.readWord();
  firstPos = is.readWord();
  selStart = is.readWord();
  selEnd = is.readWord();
  data = is.readString(size_t(maxLen));
  if (int(data.size()) > maxLen) data.resize(size_t(maxLen));
  // The start is clamped before the end, which uses it as lower bound: for 5 characters, a stored
  // 9 and 2 become 5 and 5, an empty selection.
  selStart = std::clamp(selStart, 0, int(data.size()));
  selEnd = std::clamp(selEnd, selStart, int(data.size()));
  // Also brings the cursor and scroll position just read into range.
  adjustFirst();
}

TStreamable* TInputLine::build() { return new TInputLine(streamableInit); }

}  // namespace tv
