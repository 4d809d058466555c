/*
 * Builds menu trees and matches keys against the shortcut letters marked in their texts. Submenus
 * are held by shared_ptr, so copied items refer to the same TMenu. A TSubMenu starts with one
 * entry holding an empty menu, and the + operators extend it from left to right. hotLetter feeds
 * matchesHotLetter, with which the menu bar and labels test keys.
 */
#include "tv/menu.h"

namespace tv {

TMenuItem::TMenuItem(std::string aName, uint16_t aCommand, TKeyCode aKey, uint16_t aHelpCtx, std::string aParam)
    : name(std::move(aName)), command(aCommand), keyCode(aKey), helpCtx(aHelpCtx), param(std::move(aParam)) {}

TMenuItem::TMenuItem(std::string aName, TKeyCode aKey, TMenu aMenu, uint16_t aHelpCtx)
    : name(std::move(aName)), keyCode(aKey), helpCtx(aHelpCtx), subMenu(std::make_shared<TMenu>(std::move(aMenu))) {}

TMenuItem newLine() { return TMenuItem(); }

TSubMenu::TSubMenu(std::string name, TKeyCode key, uint16_t helpCtx) {
  entries_.emplace_back(std::move(name), key, TMenu(), helpCtx);
}

TSubMenu operator+(TSubMenu list, TMenuItem item) {
  list.entries_.back().subMenu->items.push_back(std::move(item));
  return list;
}

// The last entry of next becomes the target of items added afterwards.
TSubMenu operator+(TSubMenu list, TSubMenu next) {
  for (auto& e : next.entries_) list.entries_.push_back(std::move(e));
  return list;
}

char hotLetter(std::string_view text) {
  const auto p = text.find('~');
  if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
  char c = text[p + 1];
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return c;
}

std::string plainText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '~') out.push_back(c);
  return out;
}

namespace {
// The Alt form of a shortcut character: letters and digits have one.
TKeyCode altFormOf(char c) {
  // '1' gives 0x7800 and '9' gives 0x8000; the code for '0' follows that of '9', hence its own
  // case.
  if (c >= '1' && c <= '9') return TKeyCode((0x78 + (c - '1')) << 8);
  if (c == '0') return kbAlt0;
  return altKey(c);
}
}  // namespace

bool matchesHotLetter(std::string_view text, TKeyCode key, bool allowAlt) {
  const char hot = hotLetter(text);
  if (hot == 0) return false;
  char ch = char(charOf(key));
  if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  if (ch != 0 && ch == hot) return true;
  if (!allowAlt || charOf(key) != 0) return false;
  const TKeyCode alt = altFormOf(hot);
  // A character without an Alt form gives 0, which must not match kbNoKey.
  return alt != 0 && key == alt;
}

}  // namespace tv
