// Plain-text dumps of the simulated state for the batch mode: memory rows
// in the layout of the dump windows, and ARCNET register images.
#pragma once

#include <cstdint>
#include <cstdio>

#include "arcnet/register_image.h"
#include "core/data_mem.h"

// One dump row: "%04X   %02X %02X %02X %02X %02X %02X %02X %02X" of the
// eight bytes from `address`. `out` needs 31 characters.
void format_dump_row(char* out, const uint8_t* bytes, uint16_t address);

// Rows at from, from + 8, ... while the row start is not above `to`. A row
// is written only when all eight of its bytes lie inside the space, as the
// dump window leaves such a row blank.
void write_dump_rows(std::FILE* out, const DATA_MEM& space, uint16_t from, uint16_t to);

// The 15 bytes of a register image on one line, blank-separated.
void write_register_image(std::FILE* out, const register_image& image);
