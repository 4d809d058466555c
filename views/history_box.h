// ThistoryBox: the last executed instructions, disassembled, the newest (the
// instruction executed last) always in the bottom row. Rows of breakpoints
// in use carry "*". Only the horizontal scroll bar has an effect. With the
// firmware's symbols loaded, jump and call targets carry their names.
#pragma once

#include <cstdint>

#include "views/my_scroller.h"

class ThistoryBox : public MyScroller {
 public:
  ThistoryBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
              const view_context& context);
  explicit ThistoryBox(tv::TStreamableInit i) : MyScroller(i) {}
  void attach(const view_context* context) override;

  void draw() override;
  void handleEvent(tv::TEvent& event) override;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "view_history";

  uint8_t* codeData = nullptr;
};
