// printf for the boxes' row formats, without the C library's general
// machinery: a desktop redraw after every animated instruction formats a few
// hundred fields. Understands literal text and %s, %d, %X and %lX with an
// optional 0 flag and width (%02X, %04X, %08lX, %03d); anything else after
// a % is copied as it stands. The output is always zero-terminated within
// `size`; answers the length written.
#pragma once

#include <cstddef>
#include <cstdint>

#include <cstdarg>

size_t format_text(char* out, size_t size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
size_t vformat_text(char* out, size_t size, const char* fmt, va_list args) __attribute__((format(printf, 3, 0)));

// The pieces of the rows laid out by hand, where a format string would be
// read again for every row: each writes at out and answers the end. No
// terminating zero and no room check; the caller's row is wide enough.
// put_hex writes as %0*X does: upper case, at least `digits` digits.
inline char* put_hex(char* out, uint32_t value, int digits) {
  int n = 1;
  while (n < 8 && (value >> (4 * n)) != 0) ++n;
  if (n < digits) n = digits;
  for (int i = n - 1; i >= 0; --i) *out++ = "0123456789ABCDEF"[(value >> (4 * i)) & 0xF];
  return out;
}
inline char* put_text(char* out, const char* text) {
  while (*text != '\0') *out++ = *text++;
  return out;
}
inline char* put_blanks(char* out, int count) {
  for (; count > 0; --count) *out++ = ' ';
  return out;
}
