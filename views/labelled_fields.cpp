/*
 * Builds label and entry field pairs for a dialog and converts the two-character fields to bytes
 * and back, with scan_hex_field doing the reading.
 */
#include "views/labelled_fields.h"

#include <cstdio>

#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "views/hex_input_line.h"

void insert_labelled_fields(tv::TDialog& dialog, std::span<const labelled_field> rows) {
  for (const labelled_field& row : rows) {
    // Created before its label, which needs the pointer, yet inserted after it.
    auto* entry = new tv::TInputLine(row.entry_bounds, int(sizeof(field_text)));
    dialog.insert(new tv::TLabel(row.label_bounds, row.label, entry));
    dialog.insert(entry);
  }
}

bool read_byte_field(const field_text& text, uint8_t& value) {
  // The extra byte keeps the copy terminated even when all three characters of the field are in
  // use.
  char bounded[sizeof(field_text) + 1] = {};
  for (size_t i = 0; i < sizeof(field_text) && text[i] != '\0'; ++i) bounded[i] = text[i];
  uint32_t v = 0;
  if (!scan_hex_field(bounded, 2, v)) return false;
  value = static_cast<uint8_t>(v);
  return true;
}

void write_byte_field(field_text& text, uint8_t value) {
  std::snprintf(text, sizeof(field_text), "%02X", unsigned{value});
}
