#include "views/sfr_dialog.h"

#include "core/processor.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "views/labelled_fields.h"

using tv::TRect;

namespace {

struct sfr_row {
  uint8_t address;
  labelled_field field;
};

// Three columns; the first leaves its row 10 empty.
constexpr sfr_row kRows[kSfrDialogFields] = {
    {0xE0, {"ACC  ", TRect(1, 1, 8, 2), TRect(8, 1, 13, 2)}},
    {0xF0, {"B    ", TRect(1, 2, 8, 3), TRect(8, 2, 13, 3)}},
    {0x81, {"SP   ", TRect(1, 3, 8, 4), TRect(8, 3, 13, 4)}},
    {0xD0, {"PSW  ", TRect(1, 4, 8, 5), TRect(8, 4, 13, 5)}},
    {0x87, {"PCON ", TRect(1, 5, 8, 6), TRect(8, 5, 13, 6)}},
    {0xB8, {"IP   ", TRect(1, 6, 8, 7), TRect(8, 6, 13, 7)}},
    {0xA8, {"IE   ", TRect(1, 7, 8, 8), TRect(8, 7, 13, 8)}},
    {0x82, {"DPL  ", TRect(1, 8, 8, 9), TRect(8, 8, 13, 9)}},
    {0x83, {"DPH  ", TRect(1, 9, 8, 10), TRect(8, 9, 13, 10)}},
    {0x98, {"SCON ", TRect(1, 11, 8, 12), TRect(8, 11, 13, 12)}},
    {0x99, {"SBUF ", TRect(1, 12, 8, 13), TRect(8, 12, 13, 13)}},
    {0x8A, {"TL0  ", TRect(15, 1, 22, 2), TRect(22, 1, 27, 2)}},
    {0x8C, {"TH0  ", TRect(15, 2, 22, 3), TRect(22, 2, 27, 3)}},
    {0x8B, {"TL1  ", TRect(15, 3, 22, 4), TRect(22, 3, 27, 4)}},
    {0x8D, {"TH1  ", TRect(15, 4, 22, 5), TRect(22, 4, 27, 5)}},
    {0xCC, {"TL2  ", TRect(15, 5, 22, 6), TRect(22, 5, 27, 6)}},
    {0xCD, {"TH2  ", TRect(15, 6, 22, 7), TRect(22, 6, 27, 7)}},
    {0xCA, {"RCAP2L", TRect(15, 7, 22, 8), TRect(22, 7, 27, 8)}},
    {0xCB, {"RCAP2H", TRect(15, 8, 22, 9), TRect(22, 8, 27, 9)}},
    {0x88, {"TCON ", TRect(15, 9, 22, 10), TRect(22, 9, 27, 10)}},
    {0x89, {"TMOD ", TRect(15, 10, 22, 11), TRect(22, 10, 27, 11)}},
    {0xC8, {"T2CON", TRect(15, 11, 22, 12), TRect(22, 11, 27, 12)}},
    {0xC9, {"T2MOD", TRect(15, 12, 22, 13), TRect(22, 12, 27, 13)}},
    {0x80, {"P0   ", TRect(30, 1, 37, 2), TRect(37, 1, 42, 2)}},
    {0x90, {"P1   ", TRect(30, 2, 37, 3), TRect(37, 2, 42, 3)}},
    {0xA0, {"P2   ", TRect(30, 3, 37, 4), TRect(37, 3, 42, 4)}},
    {0xB0, {"P3   ", TRect(30, 4, 37, 5), TRect(37, 4, 42, 5)}},
};

constexpr uint16_t kHelpContext = 20;

}  // namespace

uint8_t sfr_dialog_address(int k) { return kRows[k].address; }

uint16_t run_sfr_dialog(processor& chip) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr || tv::TProgram::deskTop == nullptr) return tv::cmCancel;

  field_text record[kSfrDialogFields];
  for (int k = 0; k < kSfrDialogFields; ++k) write_byte_field(record[k], chip.read_direct(kRows[k].address));

  app->helpCtx = kHelpContext;  // stays after the dialog
  auto* d = new tv::TDialog(TRect(10, 3, 65, 19), "Change Special Function Registers");
  labelled_field fields[kSfrDialogFields];
  for (int k = 0; k < kSfrDialogFields; ++k) fields[k] = kRows[k].field;
  insert_labelled_fields(*d, fields);
  d->insert(new tv::TButton(TRect(43, 6, 53, 8), "~O~K", tv::cmOK, tv::bfDefault));
  d->insert(new tv::TButton(TRect(43, 9, 53, 11), "~C~ancel", tv::cmCancel, tv::bfNormal));
  d->selectNext(false);  // start at the first field

  const uint16_t result = app->executeDialog(d, record);
  if (result == tv::cmCancel) return result;
  // Every register in table order, changed or not.
  for (int k = 0; k < kSfrDialogFields; ++k) {
    uint8_t value = 0;
    if (read_byte_field(record[k], value)) chip.sfr.byte_at(kRows[k].address) = value;
  }
  return result;
}
