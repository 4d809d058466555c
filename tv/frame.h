// TFrame: the border of a window with its title, close box, zoom box and
// window number; double line when the window is active, single when not.
// Mouse on it: the top line moves the window, the lower right corner sizes
// it, the boxes close and zoom it.
#pragma once

#include "tv/view.h"

namespace tv {

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  explicit TFrame(TStreamableInit i) : TView(i) {}

  void draw() override;
  void handleEvent(TEvent& event) override;
  void setState(uint16_t aState, bool enable) override;
  // 1 passive frame, 2 passive title, 3 active frame, 4 active title, 5 icons.
  TPalette getPalette() const override;

  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static constexpr const char* name = "TFrame";
};

}  // namespace tv
