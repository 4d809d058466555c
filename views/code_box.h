// TCodeBox: the program in code memory as disassembled instructions, one per
// row from topAddress on. The row of the program counter is highlighted and
// rows with a breakpoint in use carry "*" in their first column. While it
// follows the program counter (followPc FF) every draw puts the program
// counter in the first row; a navigation key makes it free, reaching the
// program counter again makes it follow.
//
// Keys: Up and PgUp move back by bytes (the listing may then start inside an
// instruction), Down and PgDn forward by whole instructions, never past
// FFFF; Ctrl+Home and Ctrl+End go to the ends of the space, Alt+G to the
// program counter. The vertical scroll bar does not move the listing; the
// horizontal one shifts the rows.
//
// With the firmware's symbols loaded, a label row "name:" stands above an
// instruction where a label starts (not above the first row, which keeps
// the program counter while following, unless Go to symbol put the label
// there), and jump and call targets carry their names.
#pragma once

#include <cstdint>

#include "views/my_scroller.h"

class symbol_table;

class TCodeBox : public MyScroller {
 public:
  TCodeBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
           const view_context& context);
  explicit TCodeBox(tv::TStreamableInit i) : MyScroller(i) {}
  void attach(const view_context* context) override;

  void draw() override;
  void handleEvent(tv::TEvent& event) override;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "view_code";

  uint16_t topAddress = 0;
  uint16_t highAddress = 0;
  uint16_t lowAddress = 0;
  uint8_t* codeData = nullptr;
  uint8_t followPc = 0x00;
  // Go to symbol shows the chosen label's row first; any navigation or
  // following the program counter ends that.
  bool labelOnTop = false;

 private:
  // Takes the code space's bounds and store; the first row at its low end.
  void takeCode();
  // Applies a navigation key; false for a key that is not one.
  bool navigate(tv::TKeyCode key, uint16_t pc);
  uint8_t length_at(uint32_t address) const;
  // The engine's symbols; null when none are loaded.
  const symbol_table* symbols() const;
};
