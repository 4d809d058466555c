/*
 * Shows the serial console's lines as a scrolling terminal and passes typed characters back to the
 * console. The console holds the text; a box keeps only the change count it last displayed. On the
 * cmSerialChanged broadcast it compares that count with the console's and, when they differ,
 * scrolls to the newest line and redraws. Without a console it draws blank rows and leaves keys to
 * the base class.
 */
#include "views/serial_terminal_box.h"

#include <algorithm>

#include "engine/serial_console.h"
#include "tv/keys.h"

using namespace tv;

TSerialTerminalBox::TSerialTerminalBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                                       const view_context& context)
    : MyScroller(bounds, aHScrollBar, aVScrollBar) {
  attach(&context);
}

void TSerialTerminalBox::attach(const view_context* context) {
  // Goes first, because console() below looks through context_.
  MyScroller::attach(context);
  // The line is hooked into the step from the first window on.
  if (serial_console* c = console()) c->attach();
  follow_output();
}

std::string TSerialTerminalBox::window_title(const char* table_title, const view_context& context) {
  std::string title = table_title;
  if (context.console != nullptr && !context.console->pty_path().empty()) title += " " + context.console->pty_path();
  return title;
}

// The newest line at the bottom, as on a terminal.
void TSerialTerminalBox::follow_output() {
  const serial_console* c = console();
  const int rows = c != nullptr ? static_cast<int>(c->lines.size()) : 1;
  setLimit(static_cast<int>(serial_console::kMaxColumns), std::max(rows, size.y));
  scrollTo(delta.x, std::max(0, rows - size.y));
  if (c != nullptr) seen_changes_ = c->changes();
}

void TSerialTerminalBox::draw() {
  const serial_console* c = console();
  const uint8_t attr = normalAttr();
  for (int r = 0; r < size.y; ++r) {
    const size_t i = static_cast<size_t>(delta.y + r);
    if (c == nullptr || i >= c->lines.size()) {
      writeRow(0, r, {}, attr);
      continue;
    }
    writeRow(0, r, from_column(c->lines[i], delta.x), attr);
  }
  if (c != nullptr && (state & sfFocused)) {
    // The cursor marks the console's write position and is hidden when scrolling has moved that
    // position out of the view.
    const int y = static_cast<int>(c->lines.size()) - 1 - delta.y;
    const int x = static_cast<int>(c->column) - delta.x;
    if (y >= 0 && y < size.y && x >= 0 && x < size.x) {
      setCursor(x, y);
      showCursor();
      return;
    }
  }
  hideCursor();
}

int TSerialTerminalBox::key_byte(uint16_t key_code, uint8_t control_key_state) {
  if (control_key_state & kbAltShift) return -1;
  // The low byte of a key code is its character: Enter, 1C0D, gives 0D.
  const uint8_t ch = charOf(key_code);
  if (ch == 0) return -1;  // F-keys, arrows and the other keys without a character
  return ch;
}

void TSerialTerminalBox::handleEvent(TEvent& event) {
  if (event.what == evKeyDown && console() != nullptr) {
    const int byte = key_byte(event.keyDown.keyCode, event.keyDown.controlKeyState);
    if (byte >= 0) {
      console()->type(static_cast<uint8_t>(byte));
      clearEvent(event);
      return;
    }
  }
  // The event is not cleared, so other terminal boxes can react to it too, each by its own count.
  if (event.what == evBroadcast && event.message.command == cmSerialChanged) {
    if (console() != nullptr && console()->changes() != seen_changes_) {
      follow_output();
      drawView();
    }
    return;
  }
  MyScroller::handleEvent(event);
}
