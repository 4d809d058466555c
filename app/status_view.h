// TStatusView: a one-row text field on the bottom row (the run state, the
// clock and program counter). It redraws only when its visible text changes.
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/view.h"

class TStatusView : public tv::TView {
 public:
  static constexpr int kMaxText = 79;

  explicit TStatusView(const tv::TRect& bounds);

  void draw() override;
  // Copies at most as many characters as the view is wide; redraws only
  // when that part differs from what is shown.
  virtual void setText(std::string_view text);

  // "SC=%08lX  PC=%04X", formatted by hand: a run sets it after every step.
  void setPosition(uint32_t software_clock, uint16_t pc);

  std::string_view text() const { return {text_, static_cast<size_t>(length_)}; }

 private:
  char text_[kMaxText + 1] = {};
  int length_ = 0;
};
