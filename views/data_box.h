// The memory dump boxes: TDataBox shows one memory space as rows of eight
// bytes in hexadecimal and as characters; each concrete box is bound to one
// space of the chip and streams under its own name, and takes the space's
// bounds and store again when it is attached to a context (after a stream
// read too), so a restored dump shows the current memory.
#pragma once

#include <cstdint>

#include "core/data_mem.h"
#include "views/my_scroller.h"

class TDataBox : public MyScroller {
 public:
  // On any space; the scroll limit is 80 columns by one row per 8 bytes.
  TDataBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar, DATA_MEM& space);
  explicit TDataBox(tv::TStreamableInit i) : MyScroller(i) {}
  void attach(const view_context* context) override;

  void draw() override;

  // Row r of the view (0 for the first shown row) as text; empty for a blank
  // row. Columns 0 to 43 when not blank.
  std::string_view rowText(int r, char (&buffer)[90]) const;

  uint16_t baseAddress = 0;
  uint16_t highAddress = 0;
  uint16_t lowAddress = 0;
  uint8_t* memData = nullptr;

 protected:
  // Bounds and store of the space, and the first row's address.
  void takeSpace(const DATA_MEM& space);
  // The scroll limit of a new box on that space.
  void setSpaceLimit();
};

// The dumps of the chip's spaces. Each adds nothing but its space and its
// stream name.
class TIDataBox : public TDataBox {
 public:
  TIDataBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
            const view_context& context);
  explicit TIDataBox(tv::TStreamableInit i) : TDataBox(i) {}
  void attach(const view_context* context) override;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "Int-Data";
};

class TEDataBox : public TDataBox {
 public:
  TEDataBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
            const view_context& context);
  explicit TEDataBox(tv::TStreamableInit i) : TDataBox(i) {}
  void attach(const view_context* context) override;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "Ext-Data";
};

class TSFRDataBox : public TDataBox {
 public:
  TSFRDataBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
              const view_context& context);
  explicit TSFRDataBox(tv::TStreamableInit i) : TDataBox(i) {}
  void attach(const view_context* context) override;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "SFR-Data";
};

class TCDataBox : public TDataBox {
 public:
  TCDataBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
            const view_context& context);
  explicit TCDataBox(tv::TStreamableInit i) : TDataBox(i) {}
  void attach(const view_context* context) override;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "Code-Mem";
};

// The packet memory of the local ARCNET controller (0000 to 03FF).
class TPageBox : public TDataBox {
 public:
  TPageBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
           const view_context& context);
  explicit TPageBox(tv::TStreamableInit i) : TDataBox(i) {}
  void attach(const view_context* context) override;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "Page-Mem";
};
