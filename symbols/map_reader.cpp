// The linker map: pages of areas, each an area line "NAME ADDR SIZE = N. bytes
// (ATTRIBUTES)" and its symbols "[X:] VALUE NAME [MODULE]". An area's
// attributes give the space of its symbols; C names lose their leading '_'.
#include <vector>

#include "symbols/symbol_reader.h"
#include "symbols/text_lines.h"

namespace {

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size() && out.size() < 8) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

symbol_space area_space(std::string_view attributes, std::string_view name) {
  if (attributes.find("CODE") != std::string_view::npos) return symbol_space::code;
  if (attributes.find("XDATA") != std::string_view::npos) return symbol_space::xdata;
  if (attributes.find("BIT") != std::string_view::npos || name == "BSEG") return symbol_space::bit;
  return symbol_space::idata;
}

}  // namespace

symbol_read_report read_sdcc_map(std::string_view text, std::string_view dir, symbol_table& table) {
  symbol_read_report report;
  symbol_space space = symbol_space::code;
  bool area_next = false;  // the line after the dashes names the area
  bool in_symbols = false;
  text_lines lines(text);
  std::string_view line;
  while (lines.next_record(line, report, kMaxSymbolLine)) {
    const auto w = words(line);
    if (w.empty()) continue;
    if (w[0] == "Area") {
      area_next = false;
      in_symbols = false;
      continue;
    }
    if (w[0].starts_with("-----")) {
      // "----- ----" under the area heading, "-----  -----" under the symbol heading
      if (!in_symbols && !area_next) area_next = true;
      continue;
    }
    if (area_next) {
      area_next = false;
      const size_t open = line.find('(');
      space = area_space(open == std::string_view::npos ? std::string_view{} : line.substr(open), w[0]);
      continue;
    }
    if (w[0] == "Value") {
      in_symbols = true;
      continue;
    }
    if (!in_symbols) continue;
    size_t i = 0;
    bool code_mark = false;
    if (w[0].size() == 2 && w[0][1] == ':') {  // "C:" or "D:" before the value
      code_mark = w[0][0] == 'C';
      ++i;
    }
    const auto value = w.size() > i ? parse_hex_field(w[i], 8) : std::nullopt;
    if (!value && i == 0) {
      in_symbols = false;  // a page heading or the map's closing lists
      continue;
    }
    if (!value || w.size() < i + 2 || w[i + 1].size() > symbol_table::kMaxName) {
      report.bad(lines.number(), line);
      continue;
    }
    const std::string_view name = w[i + 1];
    if (w.size() < i + 3) continue;  // defined by the linker, not by a module
    const auto addr = static_cast<uint16_t>(*value & 0xFFFF);
    if (name.starts_with("C$")) {
      // C$file$line$level$block, as in the debug file
      const std::string_view fields = name.substr(2);
      const size_t d1 = fields.find('$');
      std::string_view number = d1 == std::string_view::npos ? std::string_view{} : fields.substr(d1 + 1);
      number = number.substr(0, number.find('$'));
      const auto n = parse_decimal_field(number);
      const auto index = n && d1 > 0 ? table.add_file(fields.substr(0, d1), dir) : std::nullopt;
      if (!index) {
        report.bad(lines.number(), line);
        continue;
      }
      table.add_line(*index, *n, addr);
      ++report.taken;
      continue;
    }
    if (name.find('$') != std::string_view::npos) continue;  // debug names, told better by the .cdb
    // In a code area only "C:" marks code; unmarked names there are absolute
    // numbers (special function registers, bits, constants).
    if (space == symbol_space::code && !code_mark) continue;
    std::string shown(name.front() == '_' && name.size() > 1 ? name.substr(1) : name);
    if (shown.front() == '_') continue;  // the run-time library's own names
    table.add_symbol({std::move(shown), addr, 0, space, false});
    ++report.taken;
  }
  return report;
}
