// The point and selection lines of an environment file, read the same way by
// the processor and by the application.
#pragma once

#include <cstdint>
#include <cstdio>

struct point_line {
  uint16_t address = 0;
  uint8_t in_use = 0;
};

// "AAAA UU": blanks may lead each number; a number that cannot be read
// counts as 0, so "not_in_use" or a line without numbers gives a free
// record and a line holding only an address keeps the address, not in use.
point_line read_point_line(const char* line);

// The log selection line, two hex digits after optional blanks; false when
// it holds none.
bool read_selection_line(const char* line, uint8_t& selection);

// Environment files are 52 short lines; a file larger than this is not one.
inline constexpr long kEnvironmentFileCap = 64 * 1024;

// Opens an environment file for reading; null when it cannot be opened or
// is a regular file larger than the cap (the readers then change nothing).
std::FILE* open_environment_file(const char* file_name);
