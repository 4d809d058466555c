// TClockView: the time of day as "hh:mm:ss" on the menu bar row.
#pragma once

#include <ctime>

#include "tv/view.h"

class TClockView : public tv::TView {
 public:
  explicit TClockView(const tv::TRect& bounds);

  void draw() override;
  // Takes the local time; redraws when the shown text changes.
  virtual void update(const std::tm& now);

  const char* text() const { return shown_; }

 private:
  char shown_[9] = "        ";
  char current_[9] = "        ";
};
