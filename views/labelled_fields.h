// Dialogs whose controls are rows of a table: a label and the two-character
// entry field it names. The register dialogs are built from such tables by
// one loop instead of a page of inserts.
#pragma once

#include <cstdint>
#include <span>

#include "tv/geometry.h"

namespace tv {
class TDialog;
}  // namespace tv

struct labelled_field {
  const char* label;
  tv::TRect label_bounds;
  tv::TRect entry_bounds;
};

// Each entry field holds two characters and a terminating zero, so a data
// record of N fields is N of these, in table order.
using field_text = char[3];

// Inserts every row's label and then its entry field (a plain input line
// for two characters, any character typed), in table order, so the entry
// fields' data record is one field_text per row.
void insert_labelled_fields(tv::TDialog& dialog, std::span<const labelled_field> rows);

// The value of a field read as two hexadecimal digits at most (leading
// blanks skipped); false, value untouched, when it does not start with a
// hexadecimal digit.
bool read_byte_field(const field_text& text, uint8_t& value);
void write_byte_field(field_text& text, uint8_t value);
