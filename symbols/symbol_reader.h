// Readers of the symbol files a firmware's toolchain writes: the C compiler's
// debug file (.cdb), its linker map (.map) and the assembler listing of as31
// (.lst). Each takes the records it knows, skips records it does not know and
// counts the malformed ones, so the caller can warn once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/symbol_table.h"

struct symbol_read_report {
  std::string error;  // the file could not be read at all
  size_t taken = 0;  // records used
  size_t malformed = 0;  // records that could not be used
  size_t first_bad_line = 0;  // 1-based line of the first malformed record
  std::string first_bad_text;  // its start

  bool ok() const { return error.empty(); }
  // One line for the user: "" when the file read cleanly.
  std::string warning(std::string_view path) const;
  void bad(size_t line, std::string_view text);
};

// Files larger than this are refused; no symbol file of a 64 KiB firmware comes near.
inline constexpr size_t kMaxSymbolFileBytes = 64u << 20;
// A longer line is a malformed record.
inline constexpr size_t kMaxSymbolLine = 4096;

// dir: the folder of the symbol file, where the source files it names are looked for.
symbol_read_report read_cdb(std::string_view text, std::string_view dir, symbol_table& table);
symbol_read_report read_sdcc_map(std::string_view text, std::string_view dir, symbol_table& table);
// source: the assembler source the listing was made from (the listing does not name it).
symbol_read_report read_as31_listing(std::string_view text, std::string_view source, std::string_view dir,
                                     symbol_table& table);
// SDCC writes .lst files too, of another layout: only an as31 listing is read as one.
bool is_as31_listing(std::string_view text);

// Reads a file by its ending (.cdb, .map, .lst); the caller calls table.finish().
symbol_read_report load_symbol_file(const std::string& path, symbol_table& table);
// The symbol files that belong to a HEX file NAME.hex or NAME.ihx, in reading
// order: NAME.cdb, else NAME.map; and NAME.lst when it is an as31 listing.
std::vector<std::string> symbol_files_beside(const std::string& hex_path);
