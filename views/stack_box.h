// TStackBox: internal data one row per address around the stack pointer,
// each row as its distance from SP. While it follows the stack pointer
// (followSp FF) every draw scrolls by the change of SP since the last draw,
// so the highlighted SP row stays in place; it follows whenever SP is on a
// shown row or the one below. Alt+G centres SP, Ctrl+Home and Ctrl+End go to
// the ends; those three make it free until the next draw finds SP.
#pragma once

#include <cstdint>

#include "views/my_scroller.h"

class TStackBox : public MyScroller {
 public:
  TStackBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
            const view_context& context);
  explicit TStackBox(tv::TStreamableInit i) : MyScroller(i) {}
  void attach(const view_context* context) override;

  void draw() override;
  void handleEvent(tv::TEvent& event) override;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "Stack";

  uint16_t baseAddress = 0;
  uint8_t followSp = 0x00;
  uint8_t lastSp = 0x00;
};
