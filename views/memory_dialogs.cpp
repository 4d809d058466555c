/*
 * Asks for a byte, a string or an address in a small modal dialog. Each public function prepares a
 * local text buffer, creates its own input line and passes both to run_small_dialog, which runs
 * the dialog and writes the typed text back into the buffer. The public function then parses or
 * copies that text only if the result is not cmCancel.
 */
#include "views/memory_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/group.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "views/hex_input_line.h"

using tv::TRect;

namespace {

// The three share their frame and buttons; the label and the line differ.
// The line, inserted last, has the focus.
uint16_t run_small_dialog(tv::TGroup& owner, const char* title, const char* label, TRect label_bounds,
                          tv::TInputLine* line, char* text, size_t text_size) {
  auto* d = new tv::TDialog(TRect(15, 3, 60, 10), title);
  d->insert(new tv::TButton(TRect(5, 4, 15, 6), "~O~K", tv::cmOK, tv::bfDefault));
  d->insert(new tv::TButton(TRect(20, 4, 30, 6), "~C~ancel", tv::cmCancel, tv::bfNormal));
  d->insert(new tv::TLabel(label_bounds, label, line));
  d->insert(line);
  line->setText(text);
  line->selectAll(true);
  const uint16_t result = owner.execView(d);
  if (result != tv::cmCancel) {
    const std::string& typed = line->text();
    // Cut to leave room for the terminating zero, which scan_hex_field and strlen rely on
    // afterwards.
    const size_t n = std::min(typed.size(), text_size - 1);
    std::memcpy(text, typed.data(), n);
    text[n] = '\0';
  }
  // The line belongs to the dialog it was inserted into and goes with it, so its text has to be
  // copied out before this.
  tv::TView::destroy(d);
  return result;
}

}  // namespace

uint16_t change_value(tv::TGroup& owner, uint8_t& byte) {
  char text[9];
  std::snprintf(text, sizeof text, "%02X", unsigned{byte});
  auto* line = new THexInputLine(TRect(12, 2, 19, 3), 3);
  const uint16_t result =
      run_small_dialog(owner, "change value", "New Value:", TRect(1, 1, 25, 2), line, text, sizeof text);
  uint32_t value = 0;
  // Empty text makes scan_hex_field return false, and the byte keeps its value.
  if (result != tv::cmCancel && scan_hex_field(text, 4, value)) byte = static_cast<uint8_t>(value);
  return result;
}

uint16_t change_data(tv::TGroup& owner, std::span<uint8_t> room) {
  char text[90] = {};
  // One more than the characters allowed: a room of 5 bytes gives 6 and so five characters; 80
  // bytes or more give 80 and so 79.
  const int max_length = room.size() >= 80 ? 80 : static_cast<int>(room.size()) + 1;
  auto* line = new tv::TInputLine(TRect(12, 2, 29, 3), max_length);
  const uint16_t result =
      run_small_dialog(owner, "change data", "Enter string", TRect(1, 1, 25, 2), line, text, sizeof text);
  if (result != tv::cmCancel) {
    const size_t n = std::min(std::strlen(text), room.size());
    if (n > 0) std::memcpy(room.data(), text, n);
  }
  return result;
}

uint16_t goto_address(tv::TGroup& owner, uint16_t& address) {
  char text[15];
  std::snprintf(text, sizeof text, "%04X", unsigned{address});
  // A size of 5 leaves four digits, enough for every 16-bit address.
  auto* line = new THexInputLine(TRect(9, 2, 17, 3), 5);
  const uint16_t result =
      run_small_dialog(owner, "Goto", "Enter new memory address:", TRect(1, 1, 35, 2), line, text, sizeof text);
  uint32_t value = 0;
  if (result != tv::cmCancel && scan_hex_field(text, 4, value)) address = static_cast<uint16_t>(value);
  return result;
}
