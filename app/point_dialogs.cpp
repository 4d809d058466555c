/*
 * Runs the dialogs that edit the chip's breakpoints, watchpoints, logpoints and log selection. For
 * the three tables, the records are copied into point_rows, run_point_dialog shows and refills
 * those rows, and the caller writes them back only when the answer is cmOK. Breakpoints go in by
 * address alone, while the watch and log tables share one path that also picks a memory space from
 * the row number. The log selection skips the rows and moves through one group of check boxes as a
 * bit mask.
 */
#include "app/point_dialogs.h"

#include <array>
#include <cstdio>

#include "app/help_context.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "views/hex_input_line.h"

using namespace tv;

namespace {

// The divisions by four below rely on 16 rows: row 15 falls in group 3, and a row 16 would index
// past the four texts and memory spaces.
constexpr int kRows = kPointCount;
constexpr int kAddressDigits = 4;

// Where the parts of one kind of point dialog go. Watch and log rows come
// in four groups of four, one text per group; the address line lies over
// the blank run inside that text.
struct point_dialog_layout {
  const char* title;
  uint16_t help_context;
  int box_left, box_right;
  // Columns inside the dialog, the right one exclusive: 28 to 35 gives a field seven columns wide.
  // Changing a text's length means moving these so that the field stays over its blanks.
  int line_left, line_right;
  std::array<const char*, 4> group_texts;
};

constexpr point_dialog_layout kBreakpoints{
    "Change Breakpoints",
    hcPointDialogs,
    5,
    33,
    33,
    40,
    {"~E~nable Breakpoint at", "~E~nable Breakpoint at", "~E~nable Breakpoint at", "~E~nable Breakpoint at"}};
constexpr point_dialog_layout kWatchpoints{
    "Change Watchpoints",
    hcPointDialogs,
    2,
    50,
    28,
    35,
    {"~E~nable Watchpoint at         Internal Data", "~E~nable Watchpoint at         SFR Data ",
     "~E~nable Watchpoint at         External Data", "~E~nable Watchpoint at         Code memory"}};
constexpr point_dialog_layout kLogpoints{
    "Change Logpoints",
    hcIndex,
    2,
    50,
    25,
    32,
    {"~E~nable Logpoint at         Internal Data", "~E~nable Logpoint at         SFR Data ",
     "~E~nable Logpoint at         External Data", "~E~nable Logpoint at         Code memory"}};

// One row as the dialog shows it and hands it back.
struct point_row {
  bool marked = false;
  bool has_address = false;  // the field held at least one hex digit
  // Stays at the record's address when no digit was typed.
  uint16_t address = 0;
};
using point_rows = std::array<point_row, kRows>;

// Builds the dialog of `layout` from the rows, runs it, and on anything but
// Cancel reads the rows back.
uint16_t run_point_dialog(const point_dialog_layout& layout, point_rows& rows) {
  // Answering cmCancel here makes the callers leave the chip untouched.
  if (TProgram::application == nullptr || TProgram::deskTop == nullptr) return cmCancel;
  auto* d = new TDialog(TRect(9, 2, 9 + 62, 2 + 20), layout.title);
  std::array<TCheckBoxes*, kRows> boxes{};
  std::array<THexInputLine*, kRows> lines{};
  for (int i = 0; i < kRows; ++i) {
    const int y = i + 2;
    boxes[size_t(i)] =
        new TCheckBoxes(TRect(layout.box_left, y, layout.box_right, y + 1), {layout.group_texts[size_t(i / 4)]});
    d->insert(boxes[size_t(i)]);
    lines[size_t(i)] = new THexInputLine(TRect(layout.line_left, y, layout.line_right, y + 1), kAddressDigits + 1);
    d->insert(lines[size_t(i)]);
    const uint16_t mark = rows[size_t(i)].marked ? 1 : 0;
    boxes[size_t(i)]->setData(&mark);
    char text[8];
    std::snprintf(text, sizeof text, "%04X", rows[size_t(i)].address);
    lines[size_t(i)]->setText(text);
  }
  d->insert(new TButton(TRect(50, 6, 60, 8), "~O~K", cmOK, bfDefault));
  d->insert(new TButton(TRect(50, 9, 60, 11), "~C~ancel", cmCancel, bfNormal));
  d->selectNext(false);  // start at the first row's box

  const uint16_t result = exec_with_help(d, layout.help_context);
  if (result != cmCancel) {
    for (int i = 0; i < kRows; ++i) {
      point_row& row = rows[size_t(i)];
      uint16_t mark = 0;
      boxes[size_t(i)]->getData(&mark);
      row.marked = (mark & 1) != 0;
      uint32_t address = 0;
      row.has_address = scan_hex_field(lines[size_t(i)]->text().c_str(), kAddressDigits, address);
      // The local address starts at 0, so an unguarded copy could replace the old address with 0.
      if (row.has_address) row.address = static_cast<uint16_t>(address);
    }
  }
  // Only after the read-back: boxes and lines point to views inserted in d, which go with it.
  TView::destroy(d);
  return result;
}

// has_address stays false here; run_point_dialog sets it from the typed text.
point_rows rows_of(const watch_table& table) {
  point_rows rows;
  for (int i = 0; i < kRows; ++i) {
    rows[size_t(i)].marked = table[i].in_use() != 0;
    rows[size_t(i)].address = table[i].address;
  }
  return rows;
}

uint16_t run_watch_table_dialog(const point_dialog_layout& layout, chip_type& chip, watch_table& table) {
  point_rows rows = rows_of(table);
  const uint16_t result = run_point_dialog(layout, rows);
  if (result != cmOK) return result;
  // Same order as group_texts, so text and space agree: row 5 gives 5 / 4 = 1, the SFR text and
  // chip.sfr.
  DATA_MEM* const spaces[4] = {&chip.internal_data, &chip.sfr, &chip.external_data, &chip.code};
  for (int i = 0; i < kRows; ++i) {
    const point_row& row = rows[size_t(i)];
    // An unmarked row is disarmed whatever its address field holds.
    if (!row.marked)
      table.disarm(i);
    else if (row.has_address)
      table.arm(i, spaces[i / 4], row.address);
  }
  return result;
}

}  // namespace

uint16_t run_breakpoint_dialog(chip_type& chip) {
  point_rows rows;
  for (int i = 0; i < kRows; ++i) {
    rows[size_t(i)].marked = chip.breakpoints[i].in_use() != 0;
    rows[size_t(i)].address = chip.breakpoints[i].address;
  }
  const uint16_t result = run_point_dialog(kBreakpoints, rows);
  // OK is the only answer that reaches the table, although run_point_dialog refills the rows for
  // any answer but cmCancel.
  if (result != cmOK) return result;
  for (int i = 0; i < kRows; ++i) {
    const point_row& row = rows[size_t(i)];
    if (!row.marked)
      chip.breakpoints.clear(i);
    else if (row.has_address)
      chip.breakpoints.set(i, row.address);
  }
  return result;
}

uint16_t run_watchpoint_dialog(chip_type& chip) { return run_watch_table_dialog(kWatchpoints, chip, chip.watchpoints); }

uint16_t run_logpoint_dialog(chip_type& chip) { return run_watch_table_dialog(kLogpoints, chip, chip.logpoints); }

uint16_t run_log_items_dialog(chip_type& chip) {
  if (TProgram::application == nullptr || TProgram::deskTop == nullptr) return cmCancel;
  auto* d = new TDialog(TRect(10, 3, 10 + 60, 3 + 10), "Select Log File Items");
  auto* items =
      new TCheckBoxes(TRect(3, 2, 40, 8), {"~1~ Log External    Interrupt 0", "~2~ Log Timer       Interrupt 0",
                                           "~3~ Log External    Interrupt 1", "~4~ Log Timer       Interrupt 1",
                                           "~5~ Log Serial Port Interrupt", "~6~ Log Timer       Interrupt 2"});
  d->insert(items);
  d->insert(new TButton(TRect(43, 2, 53, 4), "~O~K", cmOK, bfDefault));
  d->insert(new TButton(TRect(43, 6, 53, 8), "~C~ancel", cmCancel, bfNormal));
  d->selectNext(false);
  // setData and getData work on a 16-bit word here, so the selection passes through a local one.
  const uint16_t start = chip.log_selection;
  items->setData(&start);
  const uint16_t result = exec_with_help(d, hcIndex);
  if (result == cmOK) {
    uint16_t value = 0;
    items->getData(&value);
    // Six items use bits 0 to 5, so the narrowing drops nothing: items 1 and 3 ticked give 0x05.
    chip.log_selection = static_cast<uint8_t>(value);
  }
  TView::destroy(d);
  return result;
}
