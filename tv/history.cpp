/*
 * Offers the earlier entries of an input line in a small modal list. THistory opens a
 * THistoryWindow through its owner, and the viewer inside ends that run with cmOK or cmCancel; on
 * cmOK the focused entry goes into the linked line. The texts are not held here: viewer and window
 * fetch them from the history lists by historyId, and THistory adds to the same list when
 * cmRecordHistory is broadcast.
 */
#include "tv/history.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/history_list.h"
#include "tv/input_line.h"
#include "tv/scroll_bar.h"

namespace tv {

namespace {
// In a dialog: frame and text in the input line's colours, the scroll bar
// in the history's own, the focused entry as selected input text.
const uint8_t cpHistoryWindow[8] = {19, 19, 21, 24, 25, 19, 20, 19};
const uint8_t cpHistoryViewer[5] = {6, 6, 7, 6, 6};
const uint8_t cpHistory[2] = {22, 23};
}  // namespace

// ---- THistoryViewer

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                               uint8_t aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
  setRange(historyCount(aHistoryId));
  focusItem(0);
  // Lets the longest entry scroll fully into view: 30 characters in a view 20 wide give a range of
  // 0 to 13.
  if (hScrollBar) hScrollBar->setRange(0, std::max(0, historyWidth() - size.x + 3));
}

TPalette THistoryViewer::getPalette() const { return TPalette(cpHistoryViewer); }

// The buffer goes unused: the result points straight into the history list and holds until that
// entry is removed.
std::string_view THistoryViewer::getText(int item, char*, size_t) { return historyStr(historyId, item); }

int THistoryViewer::historyWidth() const {
  size_t w = 0;
  for (int i = 0; i < historyCount(historyId); ++i) w = std::max(w, historyStr(historyId, i).size());
  return int(w);
}

void THistoryViewer::handleEvent(TEvent& event) {
  const bool pick = (event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick)) ||
                    (event.what == evKeyDown && event.keyDown.keyCode == kbEnter);
  if (pick) {
    // The list viewer sees the click first, so the entry under the mouse can take the focus before
    // the run ends; Enter takes the entry already focused.
    if (event.what == evMouseDown) TListViewer::handleEvent(event);
    endModal(cmOK);
    clearEvent(event);
    return;
  }
  if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
      (event.what == evCommand && event.message.command == cmCancel)) {
    endModal(cmCancel);
    clearEvent(event);
    return;
  }
  TListViewer::handleEvent(event);
}

void THistoryViewer::write(opstream& os) const {
  TListViewer::write(os);
  os.writeByte(historyId);
}

void THistoryViewer::read(ipstream& is) {
  TListViewer::read(is);
  historyId = is.readByte();
}

TStreamable* THistoryViewer::build() { return new THistoryViewer(streamableInit); }

// ---- THistoryWindow

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t aHistoryId) : TWindow(bounds, "", wnNoNumber) {
  // With the close flag alone, the window cannot be moved, resized or zoomed.
  flags = wfClose;
  state &= uint16_t(~sfShadow);
  TRect r = getExtent();
  r.grow(-1, -1);
  viewer = new THistoryViewer(r, standardScrollBar(sbHorizontal | sbHandleKeyboard),
                              standardScrollBar(sbVertical | sbHandleKeyboard), aHistoryId);
  insert(viewer);
}

THistoryWindow::THistoryWindow(TStreamableInit i) : TWindow(i) {}

TPalette THistoryWindow::getPalette() const { return TPalette(cpHistoryWindow); }

void THistoryWindow::handleEvent(TEvent& event) {
  // A click outside counts as cancelling during a modal run only, and is used up by it.
  if (event.what == evMouseDown && !mouseInView(event.mouse.where) && (state & sfModal)) {
    endModal(cmCancel);
    clearEvent(event);
    return;
  }
  TWindow::handleEvent(event);
}

// Returns a copy, so the text does not depend on the list or the window. With an empty list
// historyStr yields an empty text.
std::string THistoryWindow::getSelection() const {
  if (!viewer) return {};
  return std::string(historyStr(viewer->historyId, viewer->focused));
}

void THistoryWindow::read(ipstream& is) {
  TWindow::read(is);
  // The viewer is not streamed as a field but found again among the views just read. It stays null
  // if there is none, which getSelection and open check for.
  viewer = nullptr;
  for (TView* v : views())
    if (auto* h = dynamic_cast<THistoryViewer*>(v)) viewer = h;
}

TStreamable* THistoryWindow::build() { return new THistoryWindow(streamableInit); }

// ---- THistory

THistory::THistory(const TRect& bounds, TInputLine* aLink, uint8_t aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
  // Post-processing brings in keys the focused view left unused; that is how Down reaches the icon
  // while the input line has the focus.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

TPalette THistory::getPalette() const { return TPalette(cpHistory); }

void THistory::draw() {
  TDrawBuffer b;
  b.moveCStr(0, "\xDE~\x19~\xDD", getColor(0x0102));
  writeLine(0, 0, size.x, size.y, b);
}

THistoryWindow* THistory::initHistoryWindow(const TRect& bounds) {
  auto* w = new THistoryWindow(bounds, historyId);
  w->helpCtx = link ? link->helpCtx : helpCtx;
  return w;
}

void THistory::recordHistory(std::string_view text) { historyAdd(historyId, text); }

void THistory::open(TEvent& event) {
  clearEvent(event);
  TInputLine* input = link;
  if (!input || !owner || !input->focus()) return;
  // Below the line, as wide as line and icon, within the owner.
  TRect r = input->getBounds();
  // A line at (10,5)-(30,6) with an icon ending at column 33 gives (9,4)-(34,13), before clipping
  // to the owner's inside.
  r.a.x -= 1;
  r.b.x = std::max(r.b.x + 1, getBounds().b.x + 1);
  r.a.y -= 1;
  r.b.y += 7;
  TRect inside = owner->getExtent();
  inside.grow(-1, -1);
  r.intersect(inside);
  // Needs room for the frame and at least one entry; otherwise nothing opens.
  if (r.height() < 3 || r.width() < 6) return;
  THistoryWindow* w = initHistoryWindow(r);
  const uint16_t c = owner->execView(w);
  // Enter ends an empty list with cmOK too; the range check then keeps the line's text from being
  // replaced by nothing.
  if (c == cmOK && w->viewer && w->viewer->range > 0) {
    input->setText(w->getSelection());
    input->selectAll(true);
  }
  destroy(w);
}

void THistory::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  TInputLine* input = link;
  switch (event.what) {
    case evMouseDown: open(event); break;
    case evKeyDown:
      if (input && (input->state & sfFocused) &&
          (event.keyDown.keyCode == kbDown || event.keyDown.keyCode == kbCtrlDown))
        open(event);
      break;
    case evBroadcast:
      if (event.message.command == cmRecordHistory && input) recordHistory(input->text());
      break;
    default: break;
  }
}

void THistory::write(opstream& os) const {
  TView::write(os);
  writePeerViewPtr(os, link);
  os.writeByte(historyId);
}

// Reads in write's order: view, link, id.
void THistory::read(ipstream& is) {
  TView::read(is);
  // The link must name an input line of the same owner.
  readPeerViewPtr(is, &link);
  historyId = is.readByte();
}

TStreamable* THistory::build() { return new THistory(streamableInit); }

}  // namespace tv
