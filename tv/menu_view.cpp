#include "tv/menu_view.h"

namespace tv {

namespace {
const uint8_t cpMenuView[] = {2, 3, 4, 5, 6, 7};

// Searches depth first, and the first match wins when a key is used twice. A submenu's own key is
// not compared, only those of the items inside it.
const TMenuItem* findHotKey(const TMenu& m, TKeyCode key) {
  for (const TMenuItem& item : m.items) {
    if (item.isSubMenu()) {
      if (const TMenuItem* p = findHotKey(*item.subMenu, key)) return p;
    } else if (!item.isSeparator() && item.keyCode != kbNoKey && item.keyCode == key) {
      return &item;
    }
  }
  return nullptr;
}

constexpr int kMaxMenuDepth = 8;
constexpr uint32_t kMaxMenuItems = 256;
}  // namespace

TMenuView::TMenuView(const TRect& bounds, std::shared_ptr<TMenu> aMenu) : TView(bounds), menu(std::move(aMenu)) {
  eventMask |= evBroadcast;
}

TPalette TMenuView::getPalette() const { return TPalette(cpMenuView); }

TMenuItem* TMenuView::currentItem() const {
  if (!menu || current < 0 || current >= int(menu->items.size())) return nullptr;
  return &menu->items[size_t(current)];
}

uint16_t TMenuView::getHelpCtx() {
  if (const TMenuItem* item = currentItem()) return item->helpCtx;
  return helpCtx;
}

const TMenuItem* TMenuView::hotKey(TKeyCode key) const {
  if (!menu || key == kbNoKey) return nullptr;
  return findHotKey(*menu, key);
}

int TMenuView::findItem(TKeyCode key, bool allowAlt) const {
  if (!menu) return -1;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const TMenuItem& item = menu->items[i];
    if (!item.isSeparator() && matchesHotLetter(item.name, key, allowAlt)) return int(i);
  }
  return -1;
}

bool TMenuView::itemDisabled(const TMenuItem& item) {
  if (item.disabled) return true;
  // Command 0 is not looked up in the command set, and a submenu is disabled only by its flag.
  return !item.isSubMenu() && item.command != 0 && !commandEnabled(item.command);
}

int TMenuView::nextSelectable(int from, int step) const {
  if (!menu || menu->items.empty()) return -1;
  const int n = int(menu->items.size());
  int i = from;
  for (int k = 0; k < n; ++k) {
    // from may lie outside the list: with 3 items, -1 becomes 2 and 3 becomes 0. At most n items
    // are tried, so a list of separators ends with -1.
    i = ((i % n) + n) % n;
    if (!menu->items[size_t(i)].isSeparator()) return i;
    i += step;
  }
  return -1;
}

void TMenuView::writeMenu(opstream& os, const TMenu& m) {
  // readMenu takes the fields in exactly this order and width, so both have to change together.
  os.writeWord(uint16_t(m.items.size()));
  os.writeWord(uint16_t(m.deflt));
  for (const TMenuItem& item : m.items) {
    os.writeString(item.name);
    os.writeWord(item.command);
    os.writeByte(item.disabled ? 1 : 0);
    os.writeWord(item.keyCode);
    os.writeWord(item.helpCtx);
    os.writeString(item.param);
    os.writeByte(item.isSubMenu() ? 1 : 0);
    if (item.isSubMenu()) writeMenu(os, *item.subMenu);
  }
}

std::shared_ptr<TMenu> TMenuView::readMenu(ipstream& is, int depth) {
  auto m = std::make_shared<TMenu>();
  const uint32_t count = is.readWord();
  m->deflt = is.readWord();
  // The top menu has depth 0. The error set here also ends the loops of the enclosing levels,
  // which test is.good().
  if (count > kMaxMenuItems || depth > kMaxMenuDepth) {
    is.setError();
    return m;
  }
  for (uint32_t i = 0; i < count && is.good(); ++i) {
    TMenuItem item;
    item.name = is.readString(256);
    item.command = is.readWord();
    item.disabled = is.readByte() != 0;
    item.keyCode = is.readWord();
    item.helpCtx = is.readWord();
    item.param = is.readString(256);
    if (is.readByte() != 0) item.subMenu = readMenu(is, depth + 1);
    m->items.push_back(std::move(item));
  }
  return m;
}

void TMenuView::write(opstream& os) const {
  TView::write(os);
  os.writeByte(menu ? 1 : 0);
  if (menu) writeMenu(os, *menu);
}

void TMenuView::read(ipstream& is) {
  TView::read(is);
  menu = is.readByte() != 0 ? readMenu(is, 0) : nullptr;
  // The selection is not stored, so a loaded view starts with none.
  current = -1;
}

}  // namespace tv
