// The firmware's symbols as the debugger uses them: loaded with the program,
// words resolved to code addresses, code targets named in disassembly lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/instruction_info.h"  // code_target
#include "symbols/symbol_table.h"

class program_symbols {
 public:
  symbol_table table;
  std::vector<std::string> extra_files;  // named on the command line; loaded with every program
  bool beside_program = false;  // also the symbol files beside the HEX file
  std::vector<std::string> errors;  // files of the last load that could not be read
  std::vector<std::string> warnings;  // files of the last load with malformed records, one line each

  // Loads anew for the program file `hex_path` (may be empty).
  void reload(const char* hex_path);
  bool empty() const { return table.empty(); }
};

// "name" or "name+N" (N hexadecimal) for a code address: the label at it or
// the nearest one below it, inside that symbol's known extent or, for a label
// of unknown extent, less than kUnsizedLabelReach bytes after it; empty
// otherwise.
inline constexpr unsigned kUnsizedLabelReach = 0x100;
std::string code_name(const symbol_table& table, uint16_t address);

// Appends " <name>" to a disassembly line whose instruction has a code target
// with a name. The line stays within `size` bytes.
void name_code_target(const symbol_table& table, const uint8_t* code, uint16_t address, char* line, size_t size);

// A code address for a word: "0x..." is always an address; a loaded symbol
// or FILE:LINE comes next; then plain hexadecimal. Empty with a reason.
std::optional<uint16_t> resolve_code_word(const symbol_table& table, std::string_view word, bool forced_hex,
                                          std::optional<uint16_t> hex, std::string& error);
