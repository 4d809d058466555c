// TListViewer: a list of items, in one or more columns, with one focused
// item; derived classes say how many items there are (range) and what each
// shows (getText). The vertical scroll bar, and with several columns the
// horizontal one, follow the focused item.
//
// Keys: Up/Down one item, Left/Right one column (several columns only),
// PgUp/PgDn one page, Home/End the first and last item shown, Ctrl-PgUp
// and Ctrl-PgDn the first and last item, Space selects the focused item.
// Mouse: a click focuses the item under it (dragging follows, scrolling at
// the edges), a double click selects it, the wheel moves the focus three
// items. Selecting broadcasts cmListItemSelected (infoPtr: the viewer).
#pragma once

#include <cstddef>
#include <string_view>

#include "tv/view.h"

namespace tv {

class TScrollBar;

enum : uint16_t { cmListItemSelected = 90 };

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
  explicit TListViewer(TStreamableInit i) : TView(i) {}

  static constexpr size_t kMaxItemText = 256;  // cells an item shows at most

  void draw() override;
  void handleEvent(TEvent& event) override;
  void setState(uint16_t aState, bool enable) override;
  void changeBounds(const TRect& bounds) override;
  // 1 active, 2 inactive, 3 focused, 4 selected, 5 divider.
  TPalette getPalette() const override;

  // The text of an item: a view of the viewer's own storage or of buf
  // (bufSize bytes) that it fills. Called while drawing: no allocation.
  virtual std::string_view getText(int item, char* buf, size_t bufSize);
  virtual bool isSelected(int item) const { return item == focused; }
  virtual void selectItem(int item);
  // Moves the focus (clamped to the range) and keeps it in sight.
  virtual void focusItem(int item);
  void setRange(int aRange);
  void topItemTo(int item);  // scrolls without moving the focus

  TScrollBar* hScrollBar = nullptr;
  TScrollBar* vScrollBar = nullptr;
  int numCols = 1;
  int topItem = 0;
  int focused = 0;
  int range = 0;

  // Streams: the view, the scroll-bar links, columns, top, focus, range.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TListViewer";

 protected:
  int itemsPerPage() const { return size.y * numCols; }
  int itemAt(TPoint local) const;  // -1 when the point is not on an item
  void updateScrollBars();

 private:
  void showScrollBar(TScrollBar* bar);
  bool moveKey(TKeyCode key);
  bool settingBars_ = false;
};

}  // namespace tv
