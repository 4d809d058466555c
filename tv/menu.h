// Menu contents: items with "~X~" shortcut letters, commands, hot keys with
// their hint text and a help context, separators and submenus. The menu bar
// and its drop-down boxes only display and walk these lists.
//
// Built the classic way, by adding items to a submenu and submenus to each
// other:
//   TSubMenu("~F~iles", kbAltF, 9)
//     + TMenuItem("Select ~H~ex file", 120, kbCtrlF3, 10, "Ctrl-F3")
//     + newLine()
//     + TMenuItem("e~X~it", cmQuit, kbAltX, 17, "Alt-X")
//   + TSubMenu("~E~dit", kbAltE, 19) + ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/draw_buffer.h"  // cstrLen
#include "tv/keys.h"

namespace tv {

struct TMenu;

struct TMenuItem {
  std::string name;  // with "~X~" around the shortcut letter; empty: a separator
  uint16_t command = 0;  // 0 for a submenu or a separator
  bool disabled = false;
  TKeyCode keyCode = kbNoKey;  // hot key that chooses the item from anywhere
  uint16_t helpCtx = 0;
  std::string param;  // hint shown in the right column ("Ctrl-F3")
  std::shared_ptr<TMenu> subMenu;

  TMenuItem() = default;
  TMenuItem(std::string aName, uint16_t aCommand, TKeyCode aKey, uint16_t aHelpCtx = 0, std::string aParam = {});
  // An item that opens a submenu.
  TMenuItem(std::string aName, TKeyCode aKey, TMenu aMenu, uint16_t aHelpCtx = 0);

  bool isSeparator() const { return name.empty(); }
  bool isSubMenu() const { return subMenu != nullptr; }
};

// A separator line.
TMenuItem newLine();

struct TMenu {
  std::vector<TMenuItem> items;
  int deflt = 0;  // index of the item selected when the menu opens

  TMenu() = default;
  explicit TMenu(std::vector<TMenuItem> aItems) : items(std::move(aItems)) {}
};

// A list of submenu entries under construction; adding an item appends it to
// the last submenu, adding a submenu appends a sibling.
class TSubMenu {
 public:
  TSubMenu(std::string name, TKeyCode key, uint16_t helpCtx = 0);

  friend TSubMenu operator+(TSubMenu list, TMenuItem item);
  friend TSubMenu operator+(TSubMenu list, TSubMenu next);

  // The finished menu: the submenu entries as its items.
  TMenu toMenu() const { return TMenu(entries_); }
  operator TMenu() const { return toMenu(); }

 private:
  std::vector<TMenuItem> entries_;
};

// A plain menu of the items, for a submenu inside a box:
//   TMenuItem("~O~ptions", kbNoKey, menuOf(TMenuItem(...), TMenuItem(...)))
template <class... Items>
TMenu menuOf(Items... items) {
  return TMenu(std::vector<TMenuItem>{std::move(items)...});
}

// The shortcut letter of a "~X~" text in upper case, 0 when there is none.
char hotLetter(std::string_view text);
// The text without the tildes.
std::string plainText(std::string_view text);
// Does the key choose an item whose text has this shortcut letter? Matches
// the plain letter in either case and, when allowAlt, its Alt form.
bool matchesHotLetter(std::string_view text, TKeyCode key, bool allowAlt);

}  // namespace tv
