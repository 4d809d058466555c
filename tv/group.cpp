/*
 * Runs a container of views from one list kept front to back. Drawing, key events, broadcasts and
 * data records walk it from the back, while hit testing walks it from the front, so the topmost
 * view wins the mouse. Insertion and removal keep the list, each view's owner and the current view
 * in step, and state changes go down to the children they concern. A modal run nests an event loop
 * that lasts until endState is set and valid() agrees to it.
 */
#include "tv/group.h"

#include <algorithm>
#include <cstring>

#include "tv/frame.h"

namespace tv {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable;
  eventMask = 0xFFFF;
}

TGroup::TGroup(TStreamableInit i) : TView(i) { eventMask = 0xFFFF; }

TGroup::~TGroup() {
  // Children are deleted front to back; each unlinks itself first.
  layoutChanged();
  while (!views_.empty()) {
    TView* v = views_.front();
    views_.erase(views_.begin());
    v->owner = nullptr;
    delete v;
  }
  current = nullptr;
}

int TGroup::indexOf(const TView* p) const {
  for (size_t i = 0; i < views_.size(); ++i)
    if (views_[i] == p) return int(i);
  return -1;
}

void TGroup::insert(TView* p) { insertBefore(p, first()); }

// Ignores a view that already has an owner, so moving one between groups takes a remove() first. A
// target that is not in this group counts as none, and the view goes to the back.
void TGroup::insertBefore(TView* p, TView* target) {
  if (!p || p->owner) return;
  // Centring is worked out once, here: a view 30 wide in a group 80 wide gets origin 25.
  if (p->options & ofCenterX) p->origin.x = (size.x - p->size.x) / 2;
  if (p->options & ofCenterY) p->origin.y = (size.y - p->size.y) / 2;
  layoutChanged();
  const int at = target ? indexOf(target) : -1;
  const bool visible = p->state & sfVisible;
  // The view is linked while hidden and shown afterwards, so show() runs on a view that already
  // has its owner and its place in the list.
  p->state &= uint16_t(~sfVisible);
  views_.insert(at < 0 ? views_.end() : views_.begin() + at, p);
  p->owner = this;
  if (visible) p->show();
  if (state & sfActive) p->setState(sfActive, true);
}

void TGroup::remove(TView* p) {
  const int i = indexOf(p);
  if (i < 0) return;
  const bool visible = p->state & sfVisible;
  if (visible) p->hide();  // redraws what it covered, picks a new current
  layoutChanged();
  views_.erase(views_.begin() + i);
  // Still true when the view was hidden already and hide() was skipped. Clearing current first
  // keeps setCurrent from sending state changes to the view that is leaving.
  if (current == p) {
    current = nullptr;
    resetCurrent();
  }
  p->owner = nullptr;
  // Puts back the flag that hide() took away, so that a later insert shows the view again.
  if (visible) p->state |= sfVisible;
  p->state &= uint16_t(~(sfExposed | sfSelected | sfFocused | sfActive));
}

// Disabled views are found too: they shield what lies behind them, and dispatch then drops the
// click.
TView* TGroup::viewAt(TPoint local) const {
  for (TView* v : views_)
    if ((v->state & sfVisible) && v->getBounds().contains(local)) return v;
  return nullptr;
}

void TGroup::draw() {
  // Back to front, so a view in front covers the border of one behind it.
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    TView* v = *it;
    if ((v->options & ofFramed) && (v->state & sfVisible)) drawBorder(v->getBounds());
    v->drawView();
  }
}

bool TGroup::hasFramedView() const {
  for (const TView* v : views_)
    if ((v->options & ofFramed) && (v->state & sfVisible)) return true;
  return false;
}

void TGroup::drawBorder(const TRect& r) {
  // A single line one cell outside the bounds, in the owner's frame colour.
  // It stays off the owner's own frame: a framed view that fills a window's
  // interior keeps the window's title and borders visible.
  const uint8_t color = mapColor(1);
  // The border adds a column on each side: for columns 5 to 9 (a.x 5, b.x 10) w is 7, left is 4
  // and right is 10, both inclusive.
  const int w = r.width() + 2;
  if (w <= 2 || r.height() <= 0) return;
  TRect clip = getExtent();
  for (const TView* v : views_)
    if (dynamic_cast<const TFrame*>(v) != nullptr) clip.grow(-1, -1);
  // Only the part of a row inside the clip is built, so a view far outside
  // its owner (a hostile desktop file) never indexes past the buffer.
  const int left = r.a.x - 1, right = left + w - 1;
  // Draws the top or bottom line. A corner is placed only when its end survived the clip; a cut
  // line runs on straight to the clip's edge.
  auto row = [&](int y, uint8_t first, uint8_t last) {
    if (y < clip.a.y || y >= clip.b.y) return;
    const int x0 = std::max(left, clip.a.x);
    const int x1 = std::min({right + 1, clip.b.x, x0 + TDrawBuffer::kMaxWidth});
    if (x0 >= x1) return;
    TDrawBuffer b;
    b.moveChar(0, 0xC4, color, x1 - x0);
    if (x0 == left) b.putChar(0, first);
    if (x1 == right + 1) b.putChar(x1 - x0 - 1, last);
    writeBuf(x0, y, x1 - x0, 1, b.data());
  };
  row(r.a.y - 1, 0xDA, 0xBF);
  row(r.b.y, 0xC0, 0xD9);
  auto put = [&](int x, int y, const TScreenCell* cell) {
    if (y >= clip.a.y && y < clip.b.y && x >= clip.a.x && x < clip.b.x) writeBuf(x, y, 1, 1, cell);
  };
  TDrawBuffer side;
  side.moveChar(0, 0xB3, color, 1);
  // The rows are clipped before the loop, so a very tall view costs no more steps than the clip
  // has rows; put() still checks the column.
  for (int y = std::max(r.a.y, clip.a.y); y < std::min(r.b.y, clip.b.y); ++y) {
    put(left, y, side.data());
    put(r.b.x, y, side.data());
  }
}

// When no view qualifies, p stays null and the group ends up with no current view.
void TGroup::resetCurrent() {
  TView* p = nullptr;
  for (TView* v : views_)
    if ((v->state & sfVisible) && (v->options & ofSelectable) && !(v->state & sfDisabled)) {
      p = v;
      break;
    }
  setCurrent(p, TSelectMode::normalSelect);
}

// The old view loses focus before selection, and the new one gains them in the opposite order.
// enterSelect leaves the old view marked selected and leaveSelect does not mark the new one again;
// execView uses them as a pair round a modal run. current changes last, so during these calls it
// still names the old view.
void TGroup::setCurrent(TView* p, TSelectMode mode) {
  if (current == p) return;
  if (current && (state & sfFocused)) current->setState(sfFocused, false);
  if (mode != TSelectMode::enterSelect && current) current->setState(sfSelected, false);
  if (mode != TSelectMode::leaveSelect && p) p->setState(sfSelected, true);
  if (p && (state & sfFocused)) p->setState(sfFocused, true);
  current = p;
}

void TGroup::selectNext(bool backwards) {
  const int n = int(views_.size());
  if (n == 0) return;
  // With no current view the search starts just outside the list, so the first candidate is index
  // 0 backwards and n - 1 forwards.
  const int from = current ? indexOf(current) : (backwards ? -1 : n);
  for (int k = 1; k <= n; ++k) {
    // The remainder of a negative number is negative in C++, hence the added n. With 4 views and
    // current at 1, forwards tries 0, 3, 2, 1 and backwards 2, 3, 0, 1; the last is current
    // itself, which the test below refuses.
    const int j = backwards ? (from + k) % n : ((from - k) % n + n) % n;
    TView* p = views_[size_t(j)];
    if (p != current && (p->state & sfVisible) && (p->options & ofSelectable) && !(p->state & sfDisabled)) {
      p->select();
      return;
    }
  }
}

// False means only that the current view refused to let go; the answer is true even if there was
// no other view to move to.
bool TGroup::focusNext(bool backwards) {
  if (current && (current->options & ofValidate) && !current->valid(cmReleasedFocus)) return false;
  selectNext(backwards);
  return true;
}

// A disabled view loses mouse, key and command events but still gets broadcasts. In the pre- and
// post-process phases only views that asked for that phase with their option are called.
void TGroup::dispatch(TView* p, TEvent& event) {
  if (!p) return;
  if ((p->state & sfDisabled) && (event.what & (evMouse | evKeyboard | evCommand))) return;
  if (phase == phPreProcess && !(p->options & ofPreProcess)) return;
  if (phase == phPostProcess && !(p->options & ofPostProcess)) return;
  if (event.what & p->eventMask) p->handleEvent(event);
}

void TGroup::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evNothing) return;
  if (event.what & (evKeyboard | evCommand)) {
    // Views may come and go while handling; deletes wait, so a copy is safe.
    const std::vector<TView*> list = views_;
    // An event that nobody clears can reach the current view three times, if it has both options:
    // before, during and after its focused turn. A handler that sets them can tell the turns apart
    // by the group's phase.
    phase = phPreProcess;
    for (auto it = list.rbegin(); it != list.rend() && event.what != evNothing; ++it) dispatch(*it, event);
    phase = phFocused;
    if (event.what != evNothing) dispatch(current, event);
    phase = phPostProcess;
    for (auto it = list.rbegin(); it != list.rend() && event.what != evNothing; ++it) dispatch(*it, event);
    phase = phFocused;
  } else if (event.what & evMouse) {
    phase = phFocused;
    // Only the front-most view under the mouse is offered the event; if it ignores it, nothing
    // behind is tried.
    dispatch(viewAt(makeLocal(event.mouse.where)), event);
  } else if (event.what & (evBroadcast | evMessage)) {
    const std::vector<TView*> list = views_;
    // In this phase dispatch filters on neither process option, so a broadcast reaches views
    // without them.
    phase = phFocused;
    for (auto it = list.rbegin(); it != list.rend() && event.what != evNothing; ++it) dispatch(*it, event);
  }
}

void TGroup::eventError(TEvent& event) {
  if (owner) owner->eventError(event);
}

void TGroup::endModal(uint16_t command) {
  if (state & sfModal)
    endState = command;
  else
    TView::endModal(command);
}

// Zero in endState means the loop goes on, so command 0 cannot end it. When valid() refuses the
// ending command, the outer loop clears endState and handles events again.
uint16_t TGroup::execute() {
  const int depth = enterLoop();
  do {
    endState = 0;
    do {
      // Between two events no handler of this loop is running.
      collectGarbage(depth);
      TEvent e;
      // The continue below jumps to the endState test, so an ending set while waiting for an event
      // is still seen.
      getEvent(e);
      // No handler acts on an empty event, and a run brings one a step.
      if (e.what == evNothing) continue;
      handleEvent(e);
      if (e.what != evNothing) eventError(e);
    } while (endState == 0);
  } while (!valid(endState));
  collectGarbage(depth);
  leaveLoop();
  return endState;
}

// A view that already has an owner is neither inserted nor removed here. The current view is noted
// before the insert, which can change it, and is restored only if it still belongs to this group.
// The command set is put back too, undoing what the modal run changed.
uint16_t TGroup::execView(TView* p) {
  if (!p) return cmCancel;
  TGroup* saveOwner = p->owner;
  TView* saveCurrent = current;
  TCommandSet saveCommands;
  getCommands(saveCommands);
  if (!saveOwner) insert(p);
  p->setState(sfModal, true);
  setCurrent(p, TSelectMode::enterSelect);
  const uint16_t result = p->execute();
  p->setState(sfModal, false);
  if (!saveOwner) remove(p);
  if (saveCurrent && saveCurrent->owner == this) setCurrent(saveCurrent, TSelectMode::leaveSelect);
  setCommands(saveCommands);
  return result;
}

void TGroup::changeBounds(const TRect& bounds) {
  // Measures the change in size only. A pure move gives 0, 0: the children's bounds are relative
  // to the group, so they stay as they are and are just redrawn.
  const TPoint delta{bounds.width() - size.x, bounds.height() - size.y};
  setBounds(bounds);
  if (delta.x != 0 || delta.y != 0) {
    const std::vector<TView*> list = views_;
    for (TView* v : list) {
      TRect r;
      v->calcBounds(r, delta);
      v->changeBounds(r);
    }
  }
  drawView();
}

// Active and dragging go to all children, focus to the current one alone, and exposure only to
// those that are visible.
void TGroup::setState(uint16_t aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfActive | sfDragging))
    for (TView* v : views_) v->setState(aState & (sfActive | sfDragging), enable);
  if ((aState & sfFocused) && current) current->setState(sfFocused, enable);
  if (aState & sfExposed)
    for (TView* v : views_)
      if (v->state & sfVisible) v->setState(sfExposed, enable);
}

// Giving up focus concerns just the current view, and only if it has ofValidate. Other commands
// ask the views from the front and stop at the first refusal, so those behind it are not asked.
bool TGroup::valid(uint16_t command) {
  if (command == cmReleasedFocus) return !current || !(current->options & ofValidate) || current->valid(command);
  for (TView* v : views_)
    if (!v->valid(command)) return false;
  return true;
}

uint16_t TGroup::getHelpCtx() {
  uint16_t h = current ? current->getHelpCtx() : uint16_t(hcNoContext);
  if (h == hcNoContext) h = TView::getHelpCtx();
  return h;
}

size_t TGroup::dataSize() {
  size_t n = 0;
  for (TView* v : views_) n += v->dataSize();
  return n;
}

// Records are packed without padding: if the first inserted view has 2 bytes and the next 4, they
// start at offsets 0 and 2. rec must have room for dataSize() bytes, and setData must step in the
// same order.
void TGroup::getData(void* rec) {
  auto* out = static_cast<uint8_t*>(rec);
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    (*it)->getData(out);
    out += (*it)->dataSize();
  }
}

void TGroup::setData(const void* rec) {
  const auto* in = static_cast<const uint8_t*>(rec);
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    (*it)->setData(in);
    in += (*it)->dataSize();
  }
}

}  // namespace tv
