// Splits a file's text into lines for the symbol readers, one at a time,
// without copying; a line end may be "\n" or "\r\n".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class text_lines {
 public:
  explicit text_lines(std::string_view text) : rest_(text) {}
  bool next(std::string_view& line) {
    if (rest_.empty()) return false;
    const size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    return true;
  }
  size_t number() const { return number_; }

  // The next line a reader may look at: longer lines than a symbol file
  // holds are counted as malformed and passed over.
  template <class Report>
  bool next_record(std::string_view& line, Report& report, size_t max_length) {
    while (next(line)) {
      if (line.size() <= max_length) return true;
      report.bad(number_, line);
    }
    return false;
  }

 private:
  std::string_view rest_;
  size_t number_ = 0;
};

// Whole-field number parsers: every character must be a digit of the base.
std::optional<uint32_t> parse_hex_field(std::string_view s, size_t max_digits = 8);
std::optional<uint32_t> parse_decimal_field(std::string_view s, size_t max_digits = 9);
