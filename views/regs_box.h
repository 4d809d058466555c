// TRegsBox: the four register banks, R0 to R7 of each, from internal data.
#pragma once

#include "views/text_page_box.h"

class TRegsBox : public TTextPageBox {
 public:
  TRegsBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
           const view_context& context)
      : TTextPageBox(bounds, aHScrollBar, aVScrollBar, context, offsets::none) {}
  explicit TRegsBox(tv::TStreamableInit i) : TTextPageBox(i, offsets::none) {}

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "Registers";

 protected:
  void formatPage(chip_type& chip) override;
};
