// TMenuView: what the menu bar and its drop-down boxes share: the menu
// they show, the selected item, the lookup of shortcut letters and hot
// keys, and the colours (entries 2..7 of the application palette).
#pragma once

#include <memory>

#include "tv/menu.h"
#include "tv/view.h"

namespace tv {

class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, std::shared_ptr<TMenu> aMenu);
  explicit TMenuView(TStreamableInit i) : TView(i) {}

  // 1 normal, 2 disabled, 3 shortcut, 4 selected, 5 selected disabled,
  // 6 selected shortcut.
  TPalette getPalette() const override;
  uint16_t getHelpCtx() override;  // of the selected item, if any

  // The item the hot key chooses anywhere in the menu tree, or null.
  const TMenuItem* hotKey(TKeyCode key) const;
  // The index of the item whose shortcut letter the key is, -1 for none.
  int findItem(TKeyCode key, bool allowAlt) const;
  // Disabled by its flag or by the command set.
  static bool itemDisabled(const TMenuItem& item);
  // The first selectable item from index going by step (wrapping), -1.
  int nextSelectable(int from, int step) const;

  TMenuItem* currentItem() const;

  std::shared_ptr<TMenu> menu;
  int current = -1;

  // Streams: the view fields and the whole menu tree.
  void write(opstream& os) const override;
  void read(ipstream& is) override;

 protected:
  static void writeMenu(opstream& os, const TMenu& m);
  static std::shared_ptr<TMenu> readMenu(ipstream& is, int depth);
};

}  // namespace tv
