// The C compiler's debug file: one record a line, "K:body". Taken: symbols
// (S:), functions (F:), their addresses from linker records (L:), C source
// lines (L:C$file$line$level$block:addr) and assembler lines (L:A$module$line:addr).
#include <map>
#include <string>
#include <tuple>

#include "symbols/symbol_reader.h"
#include "symbols/text_lines.h"

namespace {

struct declared {
  symbol_space space = symbol_space::code;
  uint16_t size = 0;
  bool function = false;
  bool placed = false;  // false for registers and other spaces without an address
  c_kind kind = c_kind::unknown;
  bool is_signed = false;
};

// The type chain "DG,SC:U": declarators (D...) before the specifier (S...),
// then ":S" or ":U". The first element decides what the bytes hold.
void parse_type(std::string_view chain, declared& d) {
  d.is_signed = chain.ends_with(":S");
  if (chain.starts_with("DA")) {
    d.kind = c_kind::array;
  } else if (chain.starts_with("DF")) {
    d.kind = c_kind::other;  // a function
  } else if (chain.starts_with("D")) {
    d.kind = c_kind::pointer;
  } else if (chain.starts_with("SC")) {
    d.kind = c_kind::character;
  } else if (chain.starts_with("SI") || chain.starts_with("SS")) {
    d.kind = c_kind::integer;
  } else if (chain.starts_with("SL")) {
    d.kind = c_kind::long_integer;
  } else if (!chain.empty()) {
    d.kind = c_kind::other;
  }
}

// "G$name", "Ffile$name" or "Lfile.func$name" -> the key that the linker
// records use too, and the name shown to the user.
bool split_scope(std::string_view body, std::string_view& key, std::string_view& name, std::string_view& rest) {
  const size_t d1 = body.find('$');
  if (d1 == std::string_view::npos || d1 == 0) return false;
  const size_t d2 = body.find('$', d1 + 1);
  if (d2 == std::string_view::npos || d2 == d1 + 1) return false;
  key = body.substr(0, d2);
  name = body.substr(d1 + 1, d2 - d1 - 1);
  rest = body.substr(d2 + 1);
  return name.size() <= symbol_table::kMaxName;
}

bool space_of(char c, symbol_space& space) {
  switch (c) {
    case 'C':
    case 'D': space = symbol_space::code; return true;
    case 'E':
    case 'G':
    case 'B': space = symbol_space::idata; return true;
    case 'F':
    case 'A': space = symbol_space::xdata; return true;
    case 'H':
    case 'J': space = symbol_space::bit; return true;
    case 'I': space = symbol_space::sfr; return true;
    default: return false;  // registers, no space: nothing to place
  }
}

// "...({size}type),space,..." of an S: or F: record.
bool parse_declaration(std::string_view rest, declared& d) {
  const size_t open = rest.find("({");
  const size_t close = rest.find('}', open == std::string_view::npos ? 0 : open);
  if (open == std::string_view::npos || close == std::string_view::npos) return false;
  const auto size = parse_decimal_field(rest.substr(open + 2, close - open - 2), 5);
  if (!size) return false;
  d.size = static_cast<uint16_t>(*size > 0xFFFF ? 0xFFFF : *size);
  // The type may hold parentheses of its own; the space follows the last "),".
  const size_t comma = rest.rfind("),");
  if (comma == std::string_view::npos || comma + 2 >= rest.size()) return false;
  d.placed = space_of(rest[comma + 2], d.space);
  if (comma > close) parse_type(rest.substr(close + 1, comma - close - 1), d);
  return true;
}

// The user's name: a function-local static "Lfile.func$x" reads "func.x".
std::string display_name(std::string_view key, std::string_view name) {
  if (key.front() != 'L') return std::string(name);
  const std::string_view scope = key.substr(1, key.find('$') - 1);
  const size_t dot = scope.rfind('.');
  return std::string(dot == std::string_view::npos ? scope : scope.substr(dot + 1)) + "." + std::string(name);
}

}  // namespace

symbol_read_report read_cdb(std::string_view text, std::string_view dir, symbol_table& table) {
  symbol_read_report report;
  std::map<std::string, declared, std::less<>> decls;
  std::map<std::string, uint16_t, std::less<>> addresses;
  std::map<std::string, uint16_t, std::less<>> ends;
  std::map<std::string, std::string, std::less<>> names;
  std::map<std::string, uint16_t, std::less<>> module_files;
  text_lines lines(text);
  std::string_view line;
  while (lines.next_record(line, report, kMaxSymbolLine)) {
    if (line.size() < 2 || line[1] != ':') {
      if (!line.empty()) report.bad(lines.number(), line);
      continue;
    }
    const char kind = line[0];
    const std::string_view body = line.substr(2);
    if (kind == 'S' || kind == 'F') {
      std::string_view key, name, rest;
      declared d;
      if (!split_scope(body, key, name, rest) || !parse_declaration(rest, d)) {
        report.bad(lines.number(), line);
        continue;
      }
      d.function = kind == 'F';
      std::string k(key);
      if (auto it = decls.find(k); it != decls.end()) d.function = d.function || it->second.function;
      decls[k] = d;
      names[k] = display_name(key, name);
      ++report.taken;
    } else if (kind == 'L') {
      const size_t colon = body.rfind(':');
      const auto address = colon == std::string_view::npos ? std::nullopt : parse_hex_field(body.substr(colon + 1), 4);
      if (!address) {
        report.bad(lines.number(), line);
        continue;
      }
      const std::string_view what = body.substr(0, colon);
      const auto addr = static_cast<uint16_t>(*address);
      if (what.starts_with("C$") || what.starts_with("A$")) {
        // C$file$line$level$block or A$module$line
        const std::string_view fields = what.substr(2);
        const size_t d1 = fields.find('$');
        if (d1 == std::string_view::npos || d1 == 0 || d1 > symbol_table::kMaxName) {
          report.bad(lines.number(), line);
          continue;
        }
        std::string_view number = fields.substr(d1 + 1);
        number = number.substr(0, number.find('$'));
        const auto n = parse_decimal_field(number);
        std::string file(fields.substr(0, d1));
        if (what[0] == 'A') file += ".asm";
        const auto index = n ? table.add_file(file, dir) : std::nullopt;
        if (!index) {
          report.bad(lines.number(), line);
          continue;
        }
        if (what[0] == 'C')
          table.add_line(*index, *n, addr);
        else
          table.add_asm_line(*index, *n, addr);
        ++report.taken;
      } else if (what.starts_with("XG$") || what.starts_with("XF") || what.starts_with("XL")) {
        // A function's last address: its size, so that code past it is not named after it.
        std::string_view key, name, rest;
        if (!split_scope(what.substr(1), key, name, rest)) {
          report.bad(lines.number(), line);
          continue;
        }
        ends.emplace(std::string(key), addr);
        ++report.taken;
      } else {
        std::string_view key, name, rest;
        if (!split_scope(what, key, name, rest)) {
          report.bad(lines.number(), line);
          continue;
        }
        addresses.emplace(std::string(key), addr);  // the first record of a key is its start
        ++report.taken;
      }
    }
    // Other record kinds (modules, types, linker info) carry nothing shown.
  }
  for (const auto& [key, d] : decls) {
    const auto at = addresses.find(key);
    if (!d.placed || at == addresses.end()) continue;
    uint16_t size = d.size;
    if (const auto end = ends.find(key); d.function && end != ends.end() && end->second >= at->second)
      size = static_cast<uint16_t>(end->second - at->second + 1);
    table.add_symbol({names[key], at->second, size, d.space, d.function, d.kind, d.is_signed});
  }
  return report;
}
