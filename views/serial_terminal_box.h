// TSerialTerminalBox: the Serial terminal window's box. Shows the text the
// firmware has sent through its serial port (kept by the serial console)
// and, while focused, hands typed keys to the firmware's receiver: printable
// keys, Enter (CR), Backspace, Tab, Esc and Ctrl-letters. F-keys and
// Alt-keys stay with the debugger.
#pragma once

#include <cstdint>
#include <string>

#include "views/my_scroller.h"
#include "views/view_context.h"

class TSerialTerminalBox : public MyScroller {
 public:
  // Broadcast by the application when the console has new text.
  static constexpr uint16_t cmSerialChanged = 0x7E10;

  TSerialTerminalBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                     const view_context& context);
  explicit TSerialTerminalBox(tv::TStreamableInit i) : MyScroller(i) {}
  void attach(const view_context* context) override;

  void draw() override;
  void handleEvent(tv::TEvent& event) override;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "view_serial_terminal";

  // The window's title: the table's, and the pseudo-terminal's path when
  // the line is on one.
  static std::string window_title(const char* title, const view_context& context);

  // The byte a key gives the firmware, or -1 for a key the debugger keeps.
  static int key_byte(uint16_t key_code, uint8_t control_key_state);

 private:
  serial_console* console() const { return context_ != nullptr ? context_->console : nullptr; }
  void follow_output();
  uint64_t seen_changes_ = 0;
};
