/*
 * Fills one symbol table from the symbol files and answers lookups from it in both directions,
 * address to name for disassembly lines and typed word to address. A reload replaces the whole
 * table and both problem lists, so lookups reflect the last load alone.
 */
#include "engine/program_symbols.h"

#include <cstdio>
#include <cstring>

#include "symbols/symbol_reader.h"

void program_symbols::reload(const char* hex_path) {
  table.clear();
  errors.clear();
  warnings.clear();
  // A copy, so that the files found beside one program do not pile up in extra_files over later
  // reloads.
  std::vector<std::string> files = extra_files;
  if (beside_program && hex_path != nullptr && hex_path[0] != '\0')
    for (std::string& f : symbol_files_beside(hex_path)) files.push_back(std::move(f));
  for (const std::string& f : files) {
    const symbol_read_report r = load_symbol_file(f, table);
    if (!r.ok())
      errors.push_back(r.warning(f));
    else if (r.malformed != 0)
      warnings.push_back(r.warning(f));
  }
  // Comes once, after every file has added its symbols; a file that failed does not keep the
  // others out.
  table.finish();
}

std::string code_name(const symbol_table& table, uint16_t address) {
  const symbol_entry* s = table.code_label_before(address);
  if (s == nullptr) return {};
  if (s->address == address) return s->name;
  // A label whose extent is unknown names only what follows it closely;
  // past that, "name+N" would point at code that has nothing to do with it.
  const bool known_extent = s->function && s->size != 0;
  // With a label of unknown extent at 0x1000, 0x10FF becomes "name+FF" and 0x1100 gets no name.
  if (!known_extent && unsigned(address - s->address) >= kUnsizedLabelReach) return {};
  char offset[8];
  std::snprintf(offset, sizeof offset, "+%X", static_cast<unsigned>(address - s->address));
  return s->name + offset;
}

void name_code_target(const symbol_table& table, const uint8_t* code, uint16_t address, char* line, size_t size) {
  const auto target = code_target(code, address);
  if (!target) return;
  const std::string name = code_name(table, *target);
  if (name.empty()) return;
  const size_t used = std::strlen(line);
  // A line that already fills the buffer is left as it is; otherwise snprintf cuts a long name to
  // fit.
  if (used + 1 >= size) return;
  std::snprintf(line + used, size - used, " <%s>", name.c_str());
}

std::optional<uint16_t> resolve_code_word(const symbol_table& table, std::string_view word, bool forced_hex,
                                          std::optional<uint16_t> hex, std::string& error) {
  if (forced_hex) return hex;
  // A symbol of another space does not count, and the word is tried further as FILE:LINE and
  // hexadecimal.
  if (const symbol_entry* s = table.find(word); s != nullptr && s->space == symbol_space::code) return s->address;
  // The last colon splits the word, so the file part may hold colons itself.
  if (const size_t colon = word.rfind(':'); colon != std::string_view::npos && colon > 0) {
    uint32_t line = 0;
    const std::string_view digits = word.substr(colon + 1);
    // Nine digits reach 999999999 at most, which fits 32 bits. Anything but digits after the colon
    // means the word is no FILE:LINE, and it falls through to the hexadecimal reading.
    bool ok = !digits.empty() && digits.size() <= 9;
    for (char c : digits) {
      ok = ok && c >= '0' && c <= '9';
      line = line * 10 + static_cast<uint32_t>(c - '0');
    }
    if (ok) {
      const std::string_view file = word.substr(0, colon);
      if (const auto a = table.address_of_line(file, line)) return a;
      // Reached when no address was found; a name matching several files is reported with the
      // candidates, so that the user can pick one.
      if (const std::vector<uint16_t> files = table.files_matching(file); files.size() > 1) {
        error = "'" + std::string(file) + "' names several files:";
        for (uint16_t f : files) error += " " + table.files()[f].name;
        return std::nullopt;
      }
      error = "no code at or after line " + std::string(digits) + " of '" + std::string(word.substr(0, colon)) + "'";
      return std::nullopt;
    }
  }
  if (hex) return hex;
  error = "unknown symbol '" + std::string(word) + "'";
  return std::nullopt;
}
