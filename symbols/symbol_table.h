// Names and source lines of a firmware, from its own toolchain's files: code
// labels, variables with their space, and the address of every source line.
// Filled by the readers, then finished once; lookups are by address or name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class symbol_space : uint8_t { code, idata, xdata, bit, sfr };

// What a C variable's bytes hold, as far as its debug record says.
enum class c_kind : uint8_t { unknown, character, integer, long_integer, pointer, array, other };

struct symbol_entry {
  std::string name;
  uint16_t address = 0;
  uint16_t size = 0;  // bytes; 0 when the file does not say
  symbol_space space = symbol_space::code;
  bool function = false;
  c_kind kind = c_kind::unknown;
  bool is_signed = false;
};

struct line_entry {
  uint16_t address = 0;
  uint16_t file = 0;  // index into files()
  uint32_t line = 0;  // 1-based
};

struct source_file {
  std::string name;  // as recorded in the symbol file
  std::string dir;  // the folder of the symbol file that named it
};

class symbol_table {
 public:
  // Longest name a reader takes; longer ones are malformed records.
  static constexpr size_t kMaxName = 255;
  static constexpr size_t kMaxFiles = 4096;

  bool empty() const { return symbols_.empty() && !has_lines(); }
  bool has_lines() const { return !lines_.empty() || !asm_lines_.empty(); }
  void clear();

  void add_symbol(symbol_entry s);
  // The index of a source file, added once per (name, dir); nullopt past kMaxFiles.
  std::optional<uint16_t> add_file(std::string_view name, std::string_view dir);
  // A line of the program's own source (C, or the assembler source of a listing).
  void add_line(uint16_t file, uint32_t line, uint16_t address);
  // A line of the assembler output of a compiler; used where no source line is known.
  void add_asm_line(uint16_t file, uint32_t line, uint16_t address);
  // Sorts and removes repeats; call after the readers and before the lookups.
  void finish();

  // The label that starts at a code address (a function before other labels).
  const symbol_entry* code_label_at(uint16_t address) const;
  // The nearest code label at or below the address, unless the address lies
  // past the end of a function whose size is known.
  const symbol_entry* code_label_before(uint16_t address) const;
  const symbol_entry* find(std::string_view name) const;
  // The source line whose first address is exactly this one.
  const line_entry* line_starting_at(uint16_t address) const;
  // The source line that the address belongs to: the last one starting at or
  // below it, unless the address lies past the end of that line's function.
  const line_entry* line_covering(uint16_t address) const;
  // The first address of the given line, or of the next line of the file
  // with code; nullopt when file_index finds no file.
  std::optional<uint16_t> address_of_line(std::string_view file, uint32_t line) const;
  // Every line of a file that has code, in line order.
  std::vector<line_entry> lines_of(uint16_t file) const;

  const std::vector<symbol_entry>& symbols() const { return symbols_; }  // by name
  const std::vector<source_file>& files() const { return files_; }
  // The file of that name: the one recorded with exactly this path, else the
  // one whose path ends in "/name"; nullopt when none or several do.
  std::optional<uint16_t> file_index(std::string_view name) const;
  // The files a name can mean, as file_index looks for them: more than one
  // when the name is a suffix of several paths.
  std::vector<uint16_t> files_matching(std::string_view name) const;

 private:
  static const line_entry* starting_at(const std::vector<line_entry>& lines, uint16_t address);
  static const line_entry* covering(const std::vector<line_entry>& lines, uint16_t address);

  std::vector<symbol_entry> symbols_;  // sorted by name after finish()
  std::vector<uint32_t> code_by_address_;  // indices of code symbols, by address
  std::vector<line_entry> lines_;  // sorted by address
  std::vector<line_entry> asm_lines_;
  std::vector<source_file> files_;
};
