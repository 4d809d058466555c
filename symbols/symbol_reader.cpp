/*
 * Turns the path of a symbol file into entries in a symbol_table, and finds such files next to a
 * hex file. load_symbol_file reads the whole file into memory, picks a reader by extension and
 * hands it the text together with the file's directory. Failures before parsing come back in the
 * report's error, while bad records are counted there and parsing goes on. The readers share the
 * two number parsers, which return nullopt for a field they reject.
 */
#include "symbols/symbol_reader.h"

#include <filesystem>
#include <fstream>

#include "events/text_fields.h"
#include "symbols/text_lines.h"

std::optional<uint32_t> parse_hex_field(std::string_view s, size_t max_digits) {
  uint32_t v = 0;
  if (!parse_hex_text(s.data(), s.size(), max_digits, v)) return std::nullopt;
  return v;
}

std::optional<uint32_t> parse_decimal_field(std::string_view s, size_t max_digits) {
  if (s.empty() || s.size() > max_digits) return std::nullopt;
  uint32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    // Up to nine digits cannot overflow 32 bits; a larger max_digits lets the value wrap.
    v = v * 10 + static_cast<uint32_t>(c - '0');
  }
  return v;
}

void symbol_read_report::bad(size_t line, std::string_view text) {
  // Only the first bad record is kept, as a copy of at most 60 characters, so the report can
  // outlive the file's text.
  if (malformed++ == 0) {
    first_bad_line = line;
    first_bad_text = std::string(text.substr(0, 60));
  }
}

std::string symbol_read_report::warning(std::string_view path) const {
  if (!error.empty()) return std::string(path) + ": " + error;
  if (malformed == 0) return {};
  return std::string(path) + ": " + std::to_string(malformed) + " malformed record" + (malformed == 1 ? "" : "s") +
         " skipped (first at line " + std::to_string(first_bad_line) + ": " + first_bad_text + ")";
}

namespace {

std::string lower_extension(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

// The whole file, up to the cap; false with the reason otherwise.
bool read_file(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = ec ? ec.message() : "not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  text.clear();
  char buffer[65536];
  // The last, short block makes read() fail but leaves gcount() above zero, so without the second
  // test the file's tail would be lost.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxSymbolFileBytes) {
      error = "larger than a symbol file can be";
      return false;
    }
  }
  if (in.bad()) {
    error = "read error";
    return false;
  }
  return true;
}

}  // namespace

symbol_read_report load_symbol_file(const std::string& path, symbol_table& table) {
  symbol_read_report report;
  std::string text;
  if (!read_file(path, text, report.error)) return report;
  const std::filesystem::path p(path);
  const std::string dir = p.parent_path().string();
  const std::string ext = lower_extension(p);
  if (ext == ".cdb") return read_cdb(text, dir, table);
  if (ext == ".map") return read_sdcc_map(text, dir, table);
  if (ext == ".lst" || ext == ".lis") {
    // Other tools write .lst files too, so the content decides.
    if (!is_as31_listing(text)) {
      report.error = "not an as31 listing";
      return report;
    }
    // The source name is derived from the listing's own: "out/blink.lst" gives "blink.asm" in
    // "out".
    std::filesystem::path source = p;
    source.replace_extension(".asm");
    return read_as31_listing(text, source.filename().string(), dir, table);
  }
  report.error = "unknown kind of symbol file (.cdb, .map or .lst)";
  return report;
}

std::vector<std::string> symbol_files_beside(const std::string& hex_path) {
  std::vector<std::string> out;
  const std::filesystem::path p(hex_path);
  const std::string ext = lower_extension(p);
  if (ext != ".hex" && ext != ".ihx") return out;
  auto beside = [&](const char* e) {
    std::filesystem::path q = p;
    q.replace_extension(e);
    std::error_code ec;
    return std::filesystem::is_regular_file(q, ec) ? q.string() : std::string();
  };
  // The map is a fallback, taken only when there is no .cdb; a listing is added to either.
  if (std::string cdb = beside(".cdb"); !cdb.empty())
    out.push_back(cdb);
  else if (std::string map = beside(".map"); !map.empty())
    out.push_back(map);
  if (std::string lst = beside(".lst"); !lst.empty()) {
    std::string text, error;
    // An unreadable or foreign listing is left out silently, since nobody asked for it by name.
    if (read_file(lst, text, error) && is_as31_listing(text)) out.push_back(lst);
  }
  return out;
}
