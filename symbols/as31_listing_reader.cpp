// The listing of as31: each source line behind a 19-column field that holds
// "AAAA: " and up to four bytes; bytes that do not fit go on continuation
// lines "      XX XX ..", the last of which carries the source text. So the
// source line of a listing line is counted, not read.
#include "symbols/symbol_reader.h"
#include "symbols/text_lines.h"

namespace {

constexpr size_t kSourceColumn = 19;

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// "AAAA:" at the start of the line.
bool address_prefix(std::string_view line, uint16_t& address) {
  if (line.size() < 5 || line[4] != ':') return false;
  const auto v = parse_hex_field(line.substr(0, 4), 4);
  if (!v) return false;
  address = static_cast<uint16_t>(*v);
  return true;
}

// Bytes after the address, or after the six blanks of a continuation line.
bool has_bytes(std::string_view field) {
  for (size_t i = 6; i + 1 < field.size(); i += 3)
    if (is_hex_digit(field[i]) && is_hex_digit(field[i + 1])) return true;
  return false;
}

bool is_continuation(std::string_view line) {
  return line.size() >= 8 && line.substr(0, 6) == "      " && is_hex_digit(line[6]) && is_hex_digit(line[7]);
}

bool is_label_char(char c, bool first) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (!first && c >= '0' && c <= '9');
}

// "name:" at the start of the source text, after blanks.
std::string_view label_of(std::string_view source) {
  size_t i = 0;
  while (i < source.size() && (source[i] == ' ' || source[i] == '\t')) ++i;
  const size_t start = i;
  while (i < source.size() && is_label_char(source[i], i == start)) ++i;
  if (i == start || i >= source.size() || source[i] != ':') return {};
  return source.substr(start, i - start);
}

}  // namespace

bool is_as31_listing(std::string_view text) {
  text_lines lines(text);
  std::string_view line;
  bool seen_address = false;
  while (lines.next(line) && lines.number() <= 200) {
    uint16_t address;
    if (address_prefix(line, address)) {
      seen_address = true;
      continue;
    }
    if (line.empty() || is_continuation(line)) continue;
    if (line.size() < kSourceColumn || line.substr(0, kSourceColumn).find_first_not_of(' ') != std::string_view::npos)
      return false;
  }
  return seen_address;
}

symbol_read_report read_as31_listing(std::string_view text, std::string_view source, std::string_view dir,
                                     symbol_table& table) {
  symbol_read_report report;
  const auto file = table.add_file(source, dir);
  if (!file) {
    report.error = "too many source files";
    return report;
  }
  std::string pending_label;  // a label alone on its line names the next address
  bool group_has_address = false;
  uint16_t group_address = 0;
  bool group_has_bytes = false;
  uint32_t source_line = 0;
  text_lines lines(text);
  std::string_view line;
  while (lines.next_record(line, report, kMaxSymbolLine)) {
    uint16_t address = 0;
    const bool addressed = address_prefix(line, address);
    if (addressed) {
      group_has_address = true;
      group_address = address;
      group_has_bytes = has_bytes(line.substr(0, std::min(line.size(), kSourceColumn)));
      if (!pending_label.empty()) {
        table.add_symbol({pending_label, address, 0, symbol_space::code, false});
        pending_label.clear();
      }
    } else if (is_continuation(line)) {
      group_has_bytes = true;
    } else if (!line.empty() && (line.size() < kSourceColumn ||
                                 line.substr(0, kSourceColumn).find_first_not_of(' ') != std::string_view::npos)) {
      report.bad(lines.number(), line);
      continue;
    }
    if (line.size() < kSourceColumn && !line.empty()) continue;  // bytes only: the source line follows
    ++source_line;
    const std::string_view text_part = line.size() > kSourceColumn ? line.substr(kSourceColumn) : std::string_view{};
    if (group_has_address && group_has_bytes) {
      table.add_line(*file, source_line, group_address);
      ++report.taken;
    }
    if (const std::string_view label = label_of(text_part); !label.empty()) {
      if (group_has_address)
        table.add_symbol({std::string(label), group_address, 0, symbol_space::code, false});
      else
        pending_label = label;
      ++report.taken;
    }
    group_has_address = false;
    group_has_bytes = false;
  }
  return report;
}
