/*
 * Runs a modal dialog with one two-digit field per special function register. sfr_map fixes the
 * order throughout: entry k supplies the label, the screen position, the starting value and the
 * address that its field is stored to.
 */
#include "views/sfr_dialog.h"

#include <cstdio>

#include "core/processor.h"
#include "core/sfr_map.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "views/labelled_fields.h"

using tv::TRect;

namespace {

// The record and field arrays have kSfrDialogFields entries but are indexed by position in
// sfr_map, so the two sizes must agree.
static_assert(kSfrCount == kSfrDialogFields);

// The map's columns and lines, as label and field: labels padded to five.
labelled_field field_of(const sfr_info& r) {
  static constexpr int kColumnX[3] = {1, 15, 30};
  // Static so that the label text outlives the call; each register has its own row, so one label
  // does not overwrite another.
  static char labels[kSfrDialogFields][8];
  // r must refer to an element of sfr_map itself, since the index is taken from its position in
  // the array.
  const int k = static_cast<int>(&r - sfr_map);
  std::snprintf(labels[k], sizeof labels[k], "%-5s", r.name);
  const int x = kColumnX[r.column], y = r.line + 1;
  return {labels[k], TRect(x, y, x + 7, y + 1), TRect(x + 7, y, x + 12, y + 1)};
}

constexpr uint16_t kHelpContext = 20;

}  // namespace

uint8_t sfr_dialog_address(int k) { return sfr_map[k].address; }

uint16_t run_sfr_dialog(processor& chip) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr || tv::TProgram::deskTop == nullptr) return tv::cmCancel;

  field_text record[kSfrDialogFields];
  for (int k = 0; k < kSfrDialogFields; ++k) write_byte_field(record[k], chip.read_direct(sfr_map[k].address));

  app->helpCtx = kHelpContext;  // stays after the dialog
  auto* d = new tv::TDialog(TRect(10, 3, 65, 19), "Change Special Function Registers");
  labelled_field fields[kSfrDialogFields];
  for (int k = 0; k < kSfrDialogFields; ++k) fields[k] = field_of(sfr_map[k]);
  insert_labelled_fields(*d, fields);
  d->insert(new tv::TButton(TRect(43, 6, 53, 8), "~O~K", tv::cmOK, tv::bfDefault));
  d->insert(new tv::TButton(TRect(43, 9, 53, 11), "~C~ancel", tv::cmCancel, tv::bfNormal));
  d->selectNext(false);  // start at the first field

  const uint16_t result = app->executeDialog(d, record);
  if (result == tv::cmCancel) return result;
  // Every register in table order, changed or not.
  for (int k = 0; k < kSfrDialogFields; ++k) {
    // Parsed into a local first, so a field that is not accepted leaves the register's byte alone.
    uint8_t value = 0;
    if (read_byte_field(record[k], value)) chip.sfr.byte_at(sfr_map[k].address) = value;
  }
  return result;
}
