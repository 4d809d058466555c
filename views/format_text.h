// printf for the boxes' row formats, without the C library's general
// machinery: a desktop redraw after every animated instruction formats a few
// hundred fields. Understands literal text and %s, %d, %X and %lX with an
// optional 0 flag and width (%02X, %04X, %08lX, %03d); anything else after
// a % is copied as it stands. The output is always zero-terminated within
// `size`; answers the length written.
#pragma once

#include <cstddef>

#include <cstdarg>

size_t format_text(char* out, size_t size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
size_t vformat_text(char* out, size_t size, const char* fmt, va_list args) __attribute__((format(printf, 3, 0)));
