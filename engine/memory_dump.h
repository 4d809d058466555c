// Plain-text dumps of the simulated state for the batch mode: memory rows
// in the layout of the dump windows, and ARCNET register images.
#pragma once

#include <cstdint>
#include <cstdio>

#include "arcnet/register_image.h"
#include "core/data_mem.h"

// One dump row: "%04X   %02X %02X ..." of `count` (1 to 8) bytes from
// `address`. `out` needs 31 characters.
void format_dump_row(char* out, const uint8_t* bytes, uint16_t address, int count = 8);

// Whether from..to lies inside the space's valid addresses.
inline bool dump_range_valid(const DATA_MEM& space, uint16_t from, uint16_t to) {
  return from <= to && from >= space.low && to <= space.high;
}

// Exactly the bytes from..to (a valid range), eight to a row from `from` on;
// the last row holds what is left.
void write_dump_rows(std::FILE* out, const DATA_MEM& space, uint16_t from, uint16_t to);

// The 15 bytes of a register image on one line, blank-separated.
void write_register_image(std::FILE* out, const register_image& image);
