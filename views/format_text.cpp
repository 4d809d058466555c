/*
 * Formats into a fixed buffer in one pass over the format string. format_text only gathers the
 * arguments; vformat_text interprets them and sends every character through one writer, numbers by
 * way of put_number. Output that does not fit is dropped, and the result counts the characters
 * stored, unlike snprintf's.
 */
#include "views/format_text.h"

#include <cstdarg>
#include <cstdint>

namespace {

// Appends within the room left, keeping one place for the zero.
struct writer {
  char* out;
  size_t size;
  size_t n = 0;
  void put(char c) {
    if (n + 1 < size) out[n++] = c;
  }
};

void pad(writer& w, int n, char c) {
  for (; n > 0; --n) w.put(c);
}

void put_number(writer& w, uint32_t value, bool hex, bool negative, int width, char fill) {
  // Filled from the lowest digit and written out backwards; a 32-bit value needs at most ten
  // places.
  char digits[12];
  int k = 0;
  if (hex) {
    do {
      digits[k++] = "0123456789ABCDEF"[value & 0xF];
      value >>= 4;
    } while (value != 0);
  } else {
    do {
      digits[k++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
  }
  // The sign counts towards the width and goes after blanks but before zeros: -5 gives " -5" for
  // %3d and "-05" for %03d.
  const int length = k + (negative ? 1 : 0);
  if (fill == ' ') pad(w, width - length, ' ');
  if (negative) w.put('-');
  if (fill == '0') pad(w, width - length, '0');
  while (k > 0) w.put(digits[--k]);
}

}  // namespace

size_t format_text(char* out, size_t size, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const size_t n = vformat_text(out, size, fmt, args);
  va_end(args);
  return n;
}

size_t vformat_text(char* out, size_t size, const char* fmt, va_list args) {
  if (size == 0) return 0;
  writer w{out, size};
  for (const char* p = fmt; *p != '\0'; ++p) {
    if (*p != '%') {
      w.put(*p);
      continue;
    }
    const char* start = p++;
    char fill = ' ';
    if (*p == '0') {
      fill = '0';
      ++p;
    }
    int width = 0;
    while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    bool is_long = false;
    if (*p == 'l') {
      is_long = true;
      ++p;
    }
    switch (*p) {
      case 'X': {
        const uint32_t v = is_long ? static_cast<uint32_t>(va_arg(args, unsigned long)) : va_arg(args, unsigned);
        put_number(w, v, true, false, width, fill);
        break;
      }
      case 'd': {
        const long v = is_long ? va_arg(args, long) : va_arg(args, int);
        put_number(w, static_cast<uint32_t>(v < 0 ? -v : v), false, v < 0, width, fill);
        break;
      }
      case 's': {
        const char* s = va_arg(args, const char*);
        // A null string writes nothing, and a width given with %s has no effect.
        for (; s != nullptr && *s != '\0'; ++s) w.put(*s);
        break;
      }
      case '%': w.put('%'); break;
      default:
        // Not a conversion of ours: copied, and nothing taken from the arguments.
        for (const char* q = start; q <= p && *q != '\0'; ++q) w.put(*q);
        // After a lone % at the end, p stands on the terminating zero; stepping back lets the
        // loop's ++p land on it again and stop.
        if (*p == '\0') --p;
        break;
    }
  }
  out[w.n] = '\0';
  return w.n;
}
