#include "engine/program_symbols.h"

#include <cstdio>
#include <cstring>

#include "symbols/symbol_reader.h"

void program_symbols::reload(const char* hex_path) {
  table.clear();
  errors.clear();
  warnings.clear();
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
  table.finish();
}

namespace {

uint16_t relative(uint16_t next, uint8_t offset) {
  return static_cast<uint16_t>(next + static_cast<int8_t>(offset));
}

}  // namespace

std::optional<uint16_t> code_target(const uint8_t* code, uint16_t address) {
  const uint8_t op = code[address];
  const uint8_t b1 = code[static_cast<uint16_t>(address + 1)];
  const uint8_t b2 = code[static_cast<uint16_t>(address + 2)];
  if ((op & 0x1F) == 0x01 || (op & 0x1F) == 0x11) {  // ajmp, acall: within the 2 KiB page of the next instruction
    const auto next = static_cast<uint16_t>(address + 2);
    return static_cast<uint16_t>((next & 0xF800) | ((op & 0xE0) << 3) | b1);
  }
  switch (op) {
    case 0x02:  // ljmp
    case 0x12:  // lcall
      return static_cast<uint16_t>(b1 << 8 | b2);
    case 0x40: case 0x50: case 0x60: case 0x70: case 0x80:  // jc jnc jz jnz sjmp
      return relative(static_cast<uint16_t>(address + 2), b1);
    case 0x10: case 0x20: case 0x30:  // jbc jb jnb
    case 0xB4: case 0xB5: case 0xB6: case 0xB7:  // cjne
    case 0xB8: case 0xB9: case 0xBA: case 0xBB: case 0xBC: case 0xBD: case 0xBE: case 0xBF:
    case 0xD5:  // djnz direct
      return relative(static_cast<uint16_t>(address + 3), b2);
    case 0xD8: case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF:  // djnz Rn
      return relative(static_cast<uint16_t>(address + 2), b1);
    default:
      return std::nullopt;
  }
}

std::string code_name(const symbol_table& table, uint16_t address) {
  const symbol_entry* s = table.code_label_before(address);
  if (s == nullptr) return {};
  if (s->address == address) return s->name;
  // A label whose extent is unknown names only what follows it closely;
  // past that, "name+N" would point at code that has nothing to do with it.
  const bool known_extent = s->function && s->size != 0;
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
  if (used + 1 >= size) return;
  std::snprintf(line + used, size - used, " <%s>", name.c_str());
}

std::optional<uint16_t> resolve_code_word(const symbol_table& table, std::string_view word, bool forced_hex,
                                          std::optional<uint16_t> hex, std::string& error) {
  if (forced_hex) return hex;
  if (const symbol_entry* s = table.find(word); s != nullptr && s->space == symbol_space::code) return s->address;
  if (const size_t colon = word.rfind(':'); colon != std::string_view::npos && colon > 0) {
    uint32_t line = 0;
    const std::string_view digits = word.substr(colon + 1);
    bool ok = !digits.empty() && digits.size() <= 9;
    for (char c : digits) {
      ok = ok && c >= '0' && c <= '9';
      line = line * 10 + static_cast<uint32_t>(c - '0');
    }
    if (ok) {
      if (const auto a = table.address_of_line(word.substr(0, colon), line)) return a;
      error = "no code at or after line " + std::string(digits) + " of '" + std::string(word.substr(0, colon)) + "'";
      return std::nullopt;
    }
  }
  if (hex) return hex;
  error = "unknown symbol '" + std::string(word) + "'";
  return std::nullopt;
}
