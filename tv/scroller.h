// TScroller: a view onto a larger virtual area. delta is the top left
// corner shown, limit the size of the area; the scroll bars (either may be
// absent) drive delta, and scrollDraw redraws when it changes.
#pragma once

#include "tv/view.h"

namespace tv {

class TScrollBar;

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
  explicit TScroller(TStreamableInit i) : TView(i) {}

  void changeBounds(const TRect& bounds) override;
  void handleEvent(TEvent& event) override;
  void setState(uint16_t aState, bool enable) override;
  // 1 normal text, 2 selected text.
  TPalette getPalette() const override;
  virtual void scrollDraw();  // takes delta from the scroll bars
  void scrollTo(int x, int y);
  void setLimit(int x, int y);

  TPoint delta;
  TPoint limit;
  TScrollBar* hScrollBar = nullptr;
  TScrollBar* vScrollBar = nullptr;

  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TScroller";

 protected:
  void checkDraw();
  uint8_t drawLock = 0;
  bool drawFlag = false;

 private:
  void showScrollBar(TScrollBar* bar);
};

}  // namespace tv
