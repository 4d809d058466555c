// TTEMPBox: the serial port's internals (the serial information window):
// shift bytes, SBUF now and before, SCON bit by bit, the bit counters in
// decimal and the last bytes received and sent.
#pragma once

#include "views/text_page_box.h"

class TTEMPBox : public TTextPageBox {
 public:
  // Scrolls both ways: its 14 rows do not all fit the 12 rows of its window.
  TTEMPBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
           const view_context& context)
      : TTextPageBox(bounds, aHScrollBar, aVScrollBar, context, offsets::both) {}
  explicit TTEMPBox(tv::TStreamableInit i) : TTextPageBox(i, offsets::both) {}

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "TEMP-symbol";

 protected:
  void formatPage(chip_type& chip) override;
};
