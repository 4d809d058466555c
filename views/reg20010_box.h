// TReg20010Box: the registers of the local ARCNET controller, one or two
// to a row, read from the controller at every draw.
#pragma once

#include "views/my_scroller.h"

class TReg20010Box : public MyScroller {
 public:
  TReg20010Box(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
               const view_context& context);
  explicit TReg20010Box(tv::TStreamableInit i) : MyScroller(i) {}

  void draw() override;
  // Formats the rows into the line page; answers how many.
  int formatPage() const;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "Reg20010-symbol";
};
