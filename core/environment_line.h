// Environment files: the point and selection lines, and the whole file's
// parse and format, the one reader and writer that the processor, the
// engine and the batch checks share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// --- The whole file: the one reader and writer of the format. ---

// A name of an environment file line holds at most this many characters
// (the name fields' room); a longer one is refused where it would enter.
inline constexpr std::size_t kMaxEnvironmentName = 255;

// What an environment file's text holds, line by line: a short file holds
// fewer lines and changes only what they cover.
struct environment_text {
  std::vector<std::string> names;  // at most 3: HEX, input and log file
  std::vector<point_line> points;  // at most 48: breakpoints, watchpoints, logpoints
  std::optional<uint8_t> log_selection;  // the last line, when it holds two digits
};

// Reads the text whole before anything is applied. Empty when the text is
// damaged (a control byte, more lines than the format has, a name longer
// than kMaxEnvironmentName), with the reason in `error`. Lines end at LF;
// a CR before it is dropped; the last line needs no line end.
std::optional<environment_text> parse_environment(std::string_view text, std::string& error);

// The text of the format for three names, the 48 records and the log
// selection. Empty with the reason when a name cannot be stored (too long,
// or a line end in it).
struct environment_record {
  uint16_t address = 0;
  uint8_t in_use = 0;
};
std::optional<std::string> format_environment(const std::string (&names)[3],
                                              const std::vector<environment_record>& points, uint8_t log_selection,
                                              std::string& error);

// The whole file up to kEnvironmentFileCap; false with the reason when it
// cannot be read, is not a regular file or a pipe, or is larger.
bool read_environment_file(const char* file_name, std::string& text, std::string& error);

// Writes a formatted text as the file, replacing it; false with the reason
// when it cannot be opened or written.
bool write_environment_file(const char* file_name, const std::string& text, std::string& error);
