// TMenuBox: a framed drop-down list of menu items with the hint of each
// item's hot key in a right column and a mark on items with a submenu. It
// only draws; the menu bar that opened it walks it.
#pragma once

#include "tv/menu_view.h"

namespace tv {

class TMenuBox : public TMenuView {
 public:
  TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> aMenu);
  explicit TMenuBox(TStreamableInit i) : TMenuView(i) {}

  // Bounds for a box showing the menu with its top left corner at where,
  // moved left and up as needed to stay inside limits.
  static TRect boundsFor(const TMenu& m, TPoint where, const TRect& limits);

  void draw() override;
  // The item on the view-relative row, -1 for the frame or a separator.
  int itemAt(TPoint local) const;

  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static constexpr const char* name = "TMenuBox";
};

}  // namespace tv
