/*
 * Asks for one hexadecimal number in a small modal dialog and writes it through the caller's
 * reference. The entry points supply title, label and digit count to run_value_dialog, which fills
 * the field, runs the dialog and reads it back. The 16-bit callers go through a 32-bit local,
 * because that function works on uint32_t.
 */
#include "app/set_pc_dialog.h"

#include <cstdio>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "views/hex_input_line.h"

using namespace tv;

namespace {

// One dialog for both: the label, the input line's right edge and the
// number of digits differ.
uint16_t run_value_dialog(const char* title, const char* label, int line_right, int digits, uint32_t& value) {
  if (TProgram::deskTop == nullptr) return cmCancel;
  auto* d = new TDialog(TRect(15, 3, 60, 10), title);
  d->insert(new TButton(TRect(5, 4, 15, 6), "~O~K", cmOK, bfDefault));
  d->insert(new TButton(TRect(20, 4, 30, 6), "~C~ancel", cmCancel, bfNormal));
  d->insert(new TStaticText(TRect(1, 1, 35, 2), label));
  auto* line = new THexInputLine(TRect(9, 2, line_right, 3), digits + 1);
  d->insert(line);  // the last control inserted has the focus

  char text[12];
  // digits is the padding width: 0x1A2 with 4 gives "01A2". Eight digits and the terminator fit in
  // text.
  std::snprintf(text, sizeof text, "%0*lX", digits, static_cast<unsigned long>(value));
  line->setText(text);
  line->selectAll(true);

  const uint16_t result = TProgram::deskTop->execView(d);
  if (result != cmCancel) {
    uint32_t typed = 0;
    // Scanning into typed keeps value intact when the scan finds nothing.
    if (scan_hex_field(line->text().c_str(), digits, typed)) value = typed;
  }
  TView::destroy(d);
  return result;
}

}  // namespace

uint16_t run_set_pc_dialog(uint16_t& value) {
  uint32_t v = value;
  const uint16_t result = run_value_dialog("Set PC", "Enter new PC:", 17, 4, v);
  // After Cancel v still holds the starting value, so this changes nothing.
  value = static_cast<uint16_t>(v);
  return result;
}

uint16_t run_till_pc_dialog(bool animate, uint16_t& value) {
  uint32_t v = value;
  const uint16_t result = animate ? run_value_dialog("Animate till PC", "Animate until PC:", 17, 4, v)
                                  : run_value_dialog("Run till PC", "Run until PC:", 17, 4, v);
  value = static_cast<uint16_t>(v);
  return result;
}

uint16_t run_set_clock_dialog(uint32_t& value) {
  return run_value_dialog("Set CLOCK", "Enter new CLOCK:", 21, 8, value);
}
