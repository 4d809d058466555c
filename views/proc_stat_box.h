// TProcStatBox: the processor status summary: program counter and clock,
// the file names, the interrupt record, the memory bounds, the serial
// queues and the event manager.
#pragma once

#include <cstdint>

#include "views/text_page_box.h"

class TProcStatBox : public TTextPageBox {
 public:
  TProcStatBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
               const view_context& context)
      : TTextPageBox(bounds, aHScrollBar, aVScrollBar, context, offsets::both) {}
  explicit TProcStatBox(tv::TStreamableInit i) : TTextPageBox(i, offsets::both) {}

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "Proc-Status";

 protected:
  void formatPage(chip_type& chip) override;
};

// The name row of an interrupt code; codes with the high-priority bit, 00
// and every other value are "Not in Use".
const char* interrupt_name(uint8_t code);
