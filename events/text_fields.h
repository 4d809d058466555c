// The small parsers every reader of our text files shares: hexadecimal
// fields and name lines. They look at no more than the text they are given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// 0..15 for "0"-"9", "a"-"f", "A"-"F"; -1 for anything else.
int hex_digit_value(char c);

// Exactly `count` hex digits at [from, from + count) of a text of `length`
// characters; -1 when one of them is missing or is not a digit.
long hex_field_at(const char* text, std::size_t length, std::size_t from, std::size_t count);

// 1 to `max_digits` hex digits at the start of `text` (a null pointer or
// an empty text has none). Returns how many were read, 0 when none; `value`
// is changed only when some were.
std::size_t read_hex_prefix(const char* text, std::size_t max_digits, uint32_t& value);

// The whole of the `length` characters are 1 to `max_digits` hex digits.
bool parse_hex_text(const char* text, std::size_t length, std::size_t max_digits, uint32_t& value);

// Reads a piece of a line as fgets does (up to size - 1 characters, a line
// feed included, then the terminator) and tells how many characters it took
// from the file, zero bytes included, which the text's length cannot show.
// Null at the end of the file or on a read error before any character.
char* read_piece(char* buf, int size, std::FILE* file, std::size_t& taken);

// Copies a line read from a file into `to` (room for `size` characters with
// the terminator) without its line end ("\n" or "\r\n"); a longer line is cut.
void copy_name_line(char* to, std::size_t size, const char* line);

// The line is `word` apart from its line end.
bool line_is(const char* line, const char* word);
