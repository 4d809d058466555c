// The special function registers by name (TSfrBox) and the bits of the
// bit-addressable ones (TSfrBitBox), read with the direct-address read.
#pragma once

#include "views/text_page_box.h"

// Lays the registers out as a grid of three columns, placing every sfr_map entry by its line and
// column. A position with no entry becomes blanks, so that the cells after it keep their place.
class TSfrBox : public TTextPageBox {
 public:
  TSfrBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
          const view_context& context)
      : TTextPageBox(bounds, aHScrollBar, aVScrollBar, context, offsets::both) {}
  explicit TSfrBox(tv::TStreamableInit i) : TTextPageBox(i, offsets::both) {}

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "SFR-symbol";

 protected:
  void formatPage(chip_type& chip) override;
};

class TSfrBitBox : public TTextPageBox {
 public:
  TSfrBitBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
             const view_context& context)
      : TTextPageBox(bounds, aHScrollBar, aVScrollBar, context, offsets::both) {}
  explicit TSfrBitBox(tv::TStreamableInit i) : TTextPageBox(i, offsets::both) {}

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "SfrBit-symbol";

 protected:
  // Registers are three rows apart: a heading, then the bits. Bit 7 is at column 8 and each lower
  // bit five columns further right, so the value 81 hexadecimal puts a 1 at columns 8 and 43.
  void formatPage(chip_type& chip) override;
};
