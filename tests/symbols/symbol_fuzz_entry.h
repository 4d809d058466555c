// What the symbol readers' fuzzing runs on each input, the libFuzzer target
// and the tests' mutation loop alike: the first byte picks the reader (.cdb,
// .map or as31 .lst), the rest is the file; the table is finished and then
// asked for every name, every line of every file and the FILE:LINE or name
// that the file's last line spells. What a reader took must be found again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "symbols/symbol_reader.h"
#include "symbols/symbol_table.h"

namespace korvan_fuzz {

inline int fuzz_symbol_readers(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  symbol_table table;
  switch (data[0] % 3) {
    case 0: read_cdb(text, "", table); break;
    case 1: read_sdcc_map(text, "", table); break;
    default:
      if (is_as31_listing(text)) read_as31_listing(text, "main.asm", "", table);
      break;
  }
  table.finish();
  for (const symbol_entry& s : table.symbols()) {
    const symbol_entry* found = table.find(s.name);
    if (found == nullptr || found->name != s.name) std::abort();
    if (s.space == symbol_space::code) {
      const symbol_entry* at = table.code_label_at(s.address);
      if (at == nullptr || at->address != s.address) std::abort();
      table.code_label_before(s.address);
    }
  }
  for (std::size_t f = 0; f < table.files().size(); ++f) {
    const std::string& name = table.files()[f].name;
    const auto index = table.file_index(name);
    if (!index || table.files()[*index].name != name) std::abort();
    for (const line_entry& l : table.lines_of(static_cast<uint16_t>(f))) {
      if (table.line_starting_at(l.address) == nullptr || table.line_covering(l.address) == nullptr) std::abort();
      // Another file of the same name may answer; this one must have a line.
      if (*index == f && !table.address_of_line(name, l.line)) std::abort();
    }
  }
  // The last line as a look-up: FILE:LINE, else a name.
  const std::size_t start = text.find_last_of('\n');
  const std::string_view word = start == std::string_view::npos ? text : text.substr(start + 1);
  const std::size_t colon = word.find_last_of(':');
  if (colon != std::string_view::npos) {
    uint32_t line = 0;
    for (char c : word.substr(colon + 1)) line = line * 10u + static_cast<uint32_t>(c & 0x0F);
    table.address_of_line(word.substr(0, colon), line);
  }
  table.find(word);
  return 0;
}

}  // namespace korvan_fuzz
