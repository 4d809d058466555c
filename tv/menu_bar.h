// TMenuBar: the top row of submenu titles. F10 (or cmMenu) selects the
// bar, Alt+letter opens the matching submenu, a click on a title opens it;
// hot keys of any item give its command from anywhere. While a menu is open
// the bar runs its own loop over the program's events (so idle work goes
// on): arrows walk the bar and the boxes, Enter or the shortcut letter
// chooses, Esc closes one level, a click outside closes all. Meanwhile the
// bar is its owner's current view, so the owner's help context (and the
// status line, and help on F1) follow the selected item.
#pragma once

#include <vector>

#include "tv/menu_box.h"

namespace tv {

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, TMenu aMenu);
  TMenuBar(const TRect& bounds, const TSubMenu& aMenu) : TMenuBar(bounds, aMenu.toMenu()) {}
  explicit TMenuBar(TStreamableInit i) : TMenuView(i) {}
  ~TMenuBar() override;

  void draw() override;
  void handleEvent(TEvent& event) override;
  void changeBounds(const TRect& bounds) override;
  // While a menu is open: the help context of the selected item.
  uint16_t getHelpCtx() override;

  // The title under the view-relative column, -1 for none.
  int titleAt(int x) const;
  // Column where title i starts (its leading blank).
  int titleX(int i) const;

  // Runs the menu until an item is chosen (its command) or the menu is
  // closed (0). openBox opens the drop-down of title start at once; start
  // names the first mouse event when the menu was opened by the mouse.
  uint16_t track(int title, bool openBox, const TEvent* start);
  const std::vector<TMenuBox*>& openBoxes() const { return boxes_; }

  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static constexpr const char* name = "TMenuBar";

 private:
  enum class Step { stay, close, choose };
  Step onKey(TKeyCode key, uint16_t& result);
  Step onMouse(const TEvent& e, uint16_t& result);
  void openCurrent();  // the box of the selected title or box item
  void closeTop();
  void closeAll();
  void switchTitle(int title, bool open);
  TMenuView* topMenu();  // the deepest open box, else the bar
  TRect limits() const;  // where boxes may go, in the owner

  std::vector<TMenuBox*> boxes_;
  bool tracking_ = false;
};

}  // namespace tv
