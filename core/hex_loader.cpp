// Intel HEX loader: data records only, no checksum test, nothing reported.
// Lines come in pieces of at most 79 characters; a piece that does not start
// with ':' (the rest of a long line among them) is skipped.
#include <cstdio>
#include <cstring>

#include "core/processor.h"

namespace {

constexpr int kLineBuffer = 80;

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of the hexadecimal digits at [from, from + count) of a piece of
// `length` characters, or -1 when one of them is missing or not a digit.
long hex_field(const char* piece, std::size_t length, std::size_t from, std::size_t count) {
  long value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (i >= length) return -1;
    const int digit = hex_value(piece[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

void copy_name(char* to, const char* from) {
  std::strncpy(to, from, kFileNameSize - 1);
  to[kFileNameSize - 1] = '\0';
}

}  // namespace

uint8_t processor::load_hex(const char* file_name, uint8_t* store, uint16_t lowest, uint16_t highest) {
  std::FILE* file = std::fopen(file_name, "r");
  if (file == nullptr) return 0;

  char piece[kLineBuffer];
  while (std::fgets(piece, sizeof piece, file) != nullptr) {
    const std::size_t length = std::strlen(piece);
    if (length < 9 || piece[0] != ':') continue;
    if (piece[8] != '0') continue;  // only the second digit of the type counts
    const long start = hex_field(piece, length, 3, 4);
    if (start < 0) continue;
    const long count = hex_field(piece, length, 1, 2);
    if (count < 0) continue;

    // Wider than 16 bits, so a record running past 0xFFFF does not wrap.
    uint32_t address = static_cast<uint32_t>(start);
    for (long k = 0; k < count; ++k) {
      const long value = hex_field(piece, length, static_cast<std::size_t>(9 + 2 * k), 2);
      if (value < 0) continue;  // a bad pair does not advance the address
      if (address >= lowest && address <= highest) store[address] = static_cast<uint8_t>(value);
      ++address;
    }
  }

  // A read error (a directory, say) is not a loaded file.
  const bool read_to_end = std::ferror(file) == 0;
  std::fclose(file);
  if (read_to_end) {
    copy_name(env_hex_file_name, file_name);
    copy_name(hex_file_name, file_name);
  }
  return 0;
}
