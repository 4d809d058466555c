/*
 * Runs the menu bar and its chain of drop-down boxes. handleEvent turns a click, a title key, F10
 * or cmMenu into a call of track, a modal loop that passes keys to onKey and mouse events to
 * onMouse until one of them answers close or choose. boxes_ holds the open boxes from the title's
 * box to the deepest, and topMenu is the one the keys act on. The command chosen is posted as a
 * new evCommand after the menu has closed.
 */
#include "tv/menu_bar.h"

#include "tv/group.h"

namespace tv {

TMenuBar::TMenuBar(const TRect& bounds, TMenu aMenu) : TMenuView(bounds, std::make_shared<TMenu>(std::move(aMenu))) {
  growMode = gfGrowHiX;
  options |= ofPreProcess;
}

// Boxes are inserted into the owner, but the bar creates and deletes them.
TMenuBar::~TMenuBar() { closeAll(); }

// Titles start at cell 1 and take their length plus a blank on each side: a title of 5 cells
// covers 1 to 7 and the next starts at 8. titleAt and draw must keep the same layout.
int TMenuBar::titleX(int i) const {
  int x = 1;
  for (int j = 0; j < i && j < int(menu->items.size()); ++j) x += cstrLen(menu->items[size_t(j)].name) + 2;
  return x;
}

int TMenuBar::titleAt(int x) const {
  if (!menu) return -1;
  int left = 1;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const int w = cstrLen(menu->items[i].name) + 2;
    if (x >= left && x < left + w) return int(i);
    left += w;
  }
  return -1;
}

void TMenuBar::draw() {
  const uint8_t cNormal = mapColor(1), cDisabled = mapColor(2), cShortcut = mapColor(3);
  const uint8_t cSelected = mapColor(4), cSelDisabled = mapColor(5), cSelShortcut = mapColor(6);
  TDrawBuffer b;
  b.moveChar(0, ' ', cNormal, size.x);
  if (menu) {
    int x = 1;
    for (size_t i = 0; i < menu->items.size(); ++i) {
      const TMenuItem& item = menu->items[i];
      const int w = cstrLen(item.name) + 2;
      // A title that does not fit whole is left out, with those after it.
      if (x + w > size.x) break;
      // Outside track no title is highlighted.
      const bool sel = tracking_ && int(i) == current;
      const bool dis = itemDisabled(item);
      const uint8_t text = sel ? (dis ? cSelDisabled : cSelected) : (dis ? cDisabled : cNormal);
      const uint8_t hot = dis ? text : (sel ? cSelShortcut : cShortcut);
      b.moveChar(x, ' ', text, w);
      b.moveCStr(x + 1, item.name, TAttrPair{text, hot});
      x += w;
    }
  }
  writeBuf(0, 0, size.x, 1, b);
}

void TMenuBar::changeBounds(const TRect& bounds) {
  TView::changeBounds(bounds);
  drawView();
}

TRect TMenuBar::limits() const { return owner ? owner->getExtent() : TRect(); }

TMenuView* TMenuBar::topMenu() { return boxes_.empty() ? static_cast<TMenuView*>(this) : boxes_.back(); }

void TMenuBar::openCurrent() {
  // Acts on the current item of topMenu, so callers must close deeper boxes and set current first.
  // The new box then becomes topMenu itself.
  if (!owner) return;
  const TMenuItem* item = topMenu()->currentItem();
  if (!item || !item->isSubMenu() || item->disabled) return;
  TPoint where;
  if (boxes_.empty()) {
    where = origin + TPoint{titleX(current), 1};
  } else {
    // A nested box overlaps its parent's right edge: a parent at (8,1), 20 wide, with item 2
    // current gives (26,4).
    const TMenuBox* parent = boxes_.back();
    where = parent->origin + TPoint{parent->size.x - 2, parent->current + 1};
  }
  auto* box = new TMenuBox(TMenuBox::boundsFor(*item->subMenu, where, limits()), item->subMenu);
  box->current = box->nextSelectable(item->subMenu->deflt, 1);
  boxes_.push_back(box);
  owner->insert(box);
}

void TMenuBar::closeTop() {
  if (boxes_.empty()) return;
  TMenuBox* box = boxes_.back();
  // Taken off the list before it is removed, so topMenu and getHelpCtx no longer reach a box that
  // is going away.
  boxes_.pop_back();
  if (box->owner) box->owner->remove(box);
  delete box;
}

void TMenuBar::closeAll() {
  while (!boxes_.empty()) closeTop();
}

void TMenuBar::switchTitle(int title, bool open) {
  const int n = int(menu->items.size());
  if (n == 0) return;
  closeAll();
  // Wraps at both ends: with four titles, -1 gives (-1 + 4) % 4 = 3 and 4 gives 0.
  current = ((title % n) + n) % n;
  drawView();
  if (open) openCurrent();
}

// Keys are tried in a fixed order: navigation, items of the deepest box, titles, then hot keys of
// the whole menu. An earlier match hides later ones. result is set only when the answer is choose.
TMenuBar::Step TMenuBar::onKey(TKeyCode key, uint16_t& result) {
  TMenuView* top = topMenu();
  const size_t depth = boxes_.size();
  auto choose = [&](TMenuView* m) {
    const TMenuItem* item = m->currentItem();
    if (!item || itemDisabled(*item)) return Step::stay;
    if (item->isSubMenu()) {
      openCurrent();
      return Step::stay;
    }
    result = item->command;
    return Step::choose;
  };
  auto moveIn = [&](TMenuView* m, int to, int step) {
    const int i = m->nextSelectable(to, step);
    if (i >= 0 && i != m->current) {
      m->current = i;
      m->drawView();
    }
  };

  switch (key) {
    case kbEsc:
      if (depth == 0) return Step::close;
      closeTop();
      return Step::stay;
    case kbF10: return Step::close;
    case kbLeft:
      // In a nested box Left goes back one level; otherwise it moves to the previous title,
      // opening its box only if one was open.
      if (depth >= 2)
        closeTop();
      else
        switchTitle(current - 1, depth == 1);
      return Step::stay;
    case kbRight: {
      const TMenuItem* item = top->currentItem();
      if (depth >= 1 && item && item->isSubMenu() && !item->disabled)
        openCurrent();
      else
        switchTitle(current + 1, depth >= 1);
      return Step::stay;
    }
    case kbDown:
    case kbUp:
      if (depth == 0)
        openCurrent();
      else
        moveIn(top, top->current + (key == kbDown ? 1 : -1), key == kbDown ? 1 : -1);
      return Step::stay;
    case kbHome:
    case kbEnd:
      // Home searches forward from the first item and End backward from the last, so each has
      // somewhere to go if that item cannot be selected.
      if (depth > 0) moveIn(top, key == kbHome ? 0 : int(top->menu->items.size()) - 1, key == kbHome ? 1 : -1);
      return Step::stay;
    case kbEnter:
      if (depth == 0) {
        openCurrent();
        return Step::stay;
      }
      return choose(top);
    default: break;
  }

  if (depth > 0) {
    const int i = top->findItem(key, true);
    if (i >= 0) {
      top->current = i;
      top->drawView();
      return choose(top);
    }
  }
  // A title's own key or its Alt letter; at the bar the plain letter too.
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const TMenuItem& t = menu->items[i];
    if ((t.keyCode != kbNoKey && t.keyCode == key) ||
        ((depth == 0 || charOf(key) == 0) && matchesHotLetter(t.name, key, true))) {
      switchTitle(int(i), true);
      return Step::stay;
    }
  }
  if (const TMenuItem* h = hotKey(key)) {
    // A disabled item's hot key is swallowed and the menu stays open.
    if (itemDisabled(*h)) return Step::stay;
    result = h->command;
    return Step::choose;
  }
  return Step::stay;
}

TMenuBar::Step TMenuBar::onMouse(const TEvent& e, uint16_t& result) {
  const TPoint where = e.mouse.where;
  // The deepest box is asked first, since nested boxes overlap their parents. Boxes deeper than
  // the one hit are closed, which makes it the topMenu that openCurrent works on.
  for (size_t k = boxes_.size(); k-- > 0;) {
    TMenuBox* box = boxes_[k];
    if (!box->mouseInView(where)) continue;
    while (boxes_.size() > k + 1) closeTop();
    const int i = box->itemAt(box->makeLocal(where));
    if (e.what == evMouseUp) {
      // A release beside the items, on a submenu or on a disabled item leaves the menu open.
      if (i < 0) return Step::stay;
      const TMenuItem& item = box->menu->items[size_t(i)];
      if (item.isSubMenu() || itemDisabled(item)) return Step::stay;
      result = item.command;
      return Step::choose;
    }
    if (i >= 0 && i != box->current) {
      box->current = i;
      box->drawView();
    }
    if (i >= 0 && box->menu->items[size_t(i)].isSubMenu()) openCurrent();
    return Step::stay;
  }
  if (mouseInView(where)) {
    if (e.what == evMouseUp) return Step::stay;
    const int t = titleAt(makeLocal(where).x);
    // Pressing beside the titles closes the menu, but dragging across that space does not.
    if (t < 0) return e.what == evMouseDown ? Step::close : Step::stay;
    if (t != current || boxes_.empty())
      switchTitle(t, true);
    else if (e.what == evMouseDown)
      return Step::close;  // a second click on the open title closes the menu
    return Step::stay;
  }
  // Outside bar and boxes a press or release closes the menu, while a drag goes on, so the mouse
  // may leave and come back.
  return (e.what == evMouseDown || e.what == evMouseUp) ? Step::close : Step::stay;
}

uint16_t TMenuBar::getHelpCtx() {
  // While the menu is tracked, the deepest box decides the help context.
  if (!tracking_) return helpCtx;
  return boxes_.empty() ? TMenuView::getHelpCtx() : boxes_.back()->getHelpCtx();
}

// Returns the chosen command, or 0 when the menu closed without one. A title out of range, such as
// the -1 passed for clicks, starts at 0. With start given, the title under the mouse is opened and
// openBox is not looked at.
uint16_t TMenuBar::track(int title, bool openBox, const TEvent* start) {
  if (!menu || menu->items.empty()) return 0;
  uint16_t result = 0;
  tracking_ = true;
  TView* saveCurrent = owner ? owner->current : nullptr;
  if (owner) owner->setCurrent(this, TSelectMode::enterSelect);
  current = title >= 0 && title < int(menu->items.size()) ? title : 0;
  drawView();
  Step step = Step::stay;
  // A release picks only after a left press the menu saw (the one that
  // opened it counts): other buttons and stray releases run nothing.
  bool leftPressed = start && (start->mouse.buttons & mbLeftButton);
  if (start) {
    // The click that opened the menu: open the title under it.
    const int t = titleAt(makeLocal(start->mouse.where).x);
    if (t >= 0) switchTitle(t, true);
  } else if (openBox) {
    openCurrent();
  }
  while (step == Step::stay) {
    TEvent e;
    getEvent(e);
    switch (e.what) {
      case evKeyDown: step = onKey(e.keyDown.keyCode, result); break;
      case evMouseDown:
        if (!(e.mouse.buttons & mbLeftButton)) break;
        leftPressed = true;
        step = onMouse(e, result);
        break;
      case evMouseUp:
        if (!leftPressed) break;
        leftPressed = false;
        step = onMouse(e, result);
        break;
      case evMouseMove:
      case evMouseAuto:
        // Only dragging with the left button steers the menu; plain movement is ignored.
        if (!(e.mouse.buttons & mbLeftButton)) break;
        step = onMouse(e, result);
        break;
      // cmMenu is dropped rather than put back, because handleEvent would open the menu again with
      // it.
      case evCommand:
      case evBroadcast:
        // Work queued by others (a stopped run, cmQuit) is not lost: the
        // menu closes and the event goes round again.
        if (!(e.what == evCommand && e.message.command == cmMenu)) putEvent(e);
        step = Step::close;
        break;
      default: break;
    }
  }
  closeAll();
  tracking_ = false;
  current = -1;
  // Focus goes back only if the bar still has it, and to the former view only if that view still
  // belongs to the same owner.
  if (owner && owner->current == this) {
    if (saveCurrent && saveCurrent->owner == owner)
      owner->setCurrent(saveCurrent, TSelectMode::leaveSelect);
    else
      owner->resetCurrent();
  }
  drawView();
  return step == Step::choose ? result : 0;
}

void TMenuBar::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  uint16_t command = 0;
  bool handled = false;
  switch (event.what) {
    case evMouseDown:
      if (mouseInView(event.mouse.where)) {
        // A click beside the titles opens nothing.
        if (titleAt(makeLocal(event.mouse.where).x) >= 0) command = track(-1, true, &event);
        handled = true;
      }
      break;
    case evKeyDown: {
      const TKeyCode key = event.keyDown.keyCode;
      if (key == kbF10) {
        command = track(0, false, nullptr);
        handled = true;
        break;
      }
      if (!menu) break;
      // The bar sees keys before the focused view, so here only a title's own key or its Alt
      // letter counts; plain letters pass through. Titles win over hot keys.
      for (size_t i = 0; i < menu->items.size() && !handled; ++i) {
        const TMenuItem& t = menu->items[i];
        if ((t.keyCode != kbNoKey && t.keyCode == key) || (charOf(key) == 0 && matchesHotLetter(t.name, key, true))) {
          command = track(int(i), true, nullptr);
          handled = true;
        }
      }
      if (!handled) {
        if (const TMenuItem* h = hotKey(key)) {
          // A disabled item's hot key is still consumed, but no command is posted.
          if (!itemDisabled(*h)) command = h->command;
          handled = true;
        }
      }
      break;
    }
    case evCommand:
      if (event.message.command == cmMenu) {
        command = track(0, false, nullptr);
        handled = true;
      }
      break;
    case evBroadcast:
      // Enabling or disabling commands can change which titles are drawn as disabled.
      if (event.message.command == cmCommandSetChanged) drawView();
      break;
    default: break;
  }
  if (!handled) return;
  // The original event is cleared first; the command then travels as an event of its own, through
  // the normal dispatch.
  clearEvent(event);
  if (command != 0) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    putEvent(e);
  }
}

TStreamable* TMenuBar::build() { return new TMenuBar(streamableInit); }

}  // namespace tv
