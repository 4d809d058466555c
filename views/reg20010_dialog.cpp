/*
 * Copies the fifteen controller registers into text fields, runs a modal dialog over them and, on
 * a result other than cancel, parses the fields back and writes out the register page. The index k
 * ties the parts together: label, screen row, record entry and register all use the same number.
 */
#include "views/reg20010_dialog.h"

#include "arcnet/contr20010.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "views/labelled_fields.h"

using tv::TRect;

namespace {

// In register image order.
constexpr const char* kLabels[kRegisterCount] = {
    "Status            ", "Interrupt Mask    ", "Diag Status       ", "Command           ", "Address Ptr high  ",
    "Address Ptr Low   ", "Data              ", "Reserved          ", "Configuration     ", "   Tentative ID   ",
    "   Node ID        ", "   Setup          ", "   Next ID        ", "Reserved          ", "IRR               ",
};

constexpr uint16_t kHelpContext = 20;

}  // namespace

uint16_t run_reg20010_dialog(contr20010& arcnet) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr || tv::TProgram::deskTop == nullptr) return tv::cmCancel;

  field_text record[kRegisterCount];
  labelled_field fields[kRegisterCount];
  for (int k = 0; k < kRegisterCount; ++k) {
    write_byte_field(record[k], arcnet.regs[k]);
    // Register k sits on dialog row k + 1, so the fifteen fill rows 1 to 15 inside a frame 17 rows
    // high.
    fields[k] = {kLabels[k], TRect(1, k + 1, 18, k + 2), TRect(19, k + 1, 24, k + 2)};
  }

  app->helpCtx = kHelpContext;  // stays after the dialog
  auto* d = new tv::TDialog(TRect(10, 3, 55, 20), "Change Registers 20010");
  insert_labelled_fields(*d, fields);
  d->insert(new tv::TButton(TRect(33, 6, 43, 8), "~O~K", tv::cmOK, tv::bfDefault));
  d->insert(new tv::TButton(TRect(33, 9, 43, 11), "~C~ancel", tv::cmCancel, tv::bfNormal));
  d->selectNext(false);  // start at Status

  const uint16_t result = app->executeDialog(d, record);
  // The registers are untouched up to here, so leaving now changes nothing.
  if (result == tv::cmCancel) return result;
  for (int k = 0; k < kRegisterCount; ++k) read_byte_field(record[k], arcnet.regs[k]);
  // Comes after the loop, so the page is written once, from the registers as all the fields have
  // left them.
  arcnet.write_register_page();
  return result;
}
