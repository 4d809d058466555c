/*
 * Turns hex text into numbers and strips line ends. Both multi-digit readers rest on
 * hex_digit_value(), and parse_hex_text() is read_hex_prefix() with the demand that nothing is
 * left over. copy_name_line() and line_is() share without_line_end(), so they agree on where a
 * line stops.
 */
#include "events/text_fields.h"

#include <cstring>

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

long hex_field_at(const char* text, std::size_t length, std::size_t from, std::size_t count) {
  long value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (i >= length) return -1;
    const int digit = hex_digit_value(text[i]);
    if (digit < 0) return -1;
    // For "1A2F" with from 1 and count 2, value goes 0, 10, 162.
    value = value * 16 + digit;
  }
  return value;
}

std::size_t read_hex_prefix(const char* text, std::size_t max_digits, uint32_t& value) {
  if (text == nullptr) return 0;
  uint32_t v = 0;
  std::size_t n = 0;
  for (; n < max_digits; ++n) {
    const int digit = hex_digit_value(text[n]);
    if (digit < 0) break;
    // Beyond eight digits the earliest ones are shifted out of the 32 bits.
    v = (v << 4) | static_cast<uint32_t>(digit);
  }
  if (n > 0) value = v;
  return n;
}

bool parse_hex_text(const char* text, std::size_t length, std::size_t max_digits, uint32_t& value) {
  if (length == 0 || length > max_digits) return false;
  uint32_t v = 0;
  // Passing length as the limit keeps the scan inside the text; a smaller result means a
  // non-digit, and value stays as it was.
  if (read_hex_prefix(text, length, v) != length) return false;
  value = v;
  return true;
}

char* read_piece(char* buf, int size, std::FILE* file, std::size_t& taken) {
  taken = 0;
  if (size <= 0) return nullptr;
  int n = 0;
  while (n < size - 1) {
    const int c = std::getc(file);
    if (c == EOF) break;
    buf[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  taken = static_cast<std::size_t>(n);
  if (n == 0 && size > 1) return nullptr;
  buf[n] = '\0';
  return buf;
}

namespace {

std::size_t without_line_end(const char* line) {
  std::size_t n = std::strlen(line);
  // The order matters: "ab\r\n" goes from 4 to 3 to 2.
  if (n > 0 && line[n - 1] == '\n') --n;
  if (n > 0 && line[n - 1] == '\r') --n;
  return n;
}

}  // namespace

void copy_name_line(char* to, std::size_t size, const char* line) {
  if (size == 0) return;
  std::size_t n = line ? without_line_end(line) : 0;
  if (n > size - 1) n = size - 1;
  if (n > 0) std::memcpy(to, line, n);
  to[n] = '\0';
}

bool line_is(const char* line, const char* word) {
  const std::size_t n = without_line_end(line);
  return n == std::strlen(word) && std::strncmp(line, word, n) == 0;
}
