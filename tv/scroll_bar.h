// TScrollBar: a value between minVal and maxVal shown as an indicator on a
// track; vertical when one column wide. Changes are broadcast to the owner
// (cmScrollBarChanged). With ofPostProcess (sbHandleKeyboard) it also takes
// the keys of its direction.
#pragma once

#include "tv/view.h"

namespace tv {

enum : uint16_t { sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002 };

// Parts of a scroll bar, as scrollStep takes them.
enum : int {
  sbLeftArrow = 0,
  sbRightArrow,
  sbPageLeft,
  sbPageRight,
  sbUpArrow,
  sbDownArrow,
  sbPageUp,
  sbPageDown,
  sbIndicator
};

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);
  explicit TScrollBar(TStreamableInit i) : TView(i) {}

  void draw() override;
  void handleEvent(TEvent& event) override;
  // 1 page, 2 arrows, 3 indicator.
  TPalette getPalette() const override;
  virtual void scrollDraw();  // tells the owner the value changed
  virtual int scrollStep(int part);  // signed step of a part
  void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
  void setRange(int aMin, int aMax) { setParams(value, aMin, aMax, pgStep, arStep); }
  void setStep(int aPgStep, int aArStep) { setParams(value, minVal, maxVal, aPgStep, aArStep); }
  void setValue(int aValue) { setParams(aValue, minVal, maxVal, pgStep, arStep); }
  bool vertical() const { return size.x == 1; }
  int indicatorPos() const;  // cell of the indicator along the bar

  int value = 0;
  int minVal = 0;
  int maxVal = 0;
  int pgStep = 1;
  int arStep = 1;

  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TScrollBar";

 private:
  int partAt(TPoint local) const;
};

}  // namespace tv
