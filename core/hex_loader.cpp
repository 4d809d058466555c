// Intel HEX loader: data records only, no checksum test, nothing reported.
// Lines come in pieces of at most 79 characters; a piece that does not start
// with ':' (the rest of a long line among them) is skipped.
#include <cstdio>
#include <cstring>

#include "core/processor.h"
#include "events/text_fields.h"

namespace {

constexpr int kLineBuffer = 80;

void copy_name(char* to, const char* from) {
  std::strncpy(to, from, kFileNameSize - 1);
  to[kFileNameSize - 1] = '\0';
}

}  // namespace

void processor::load_hex(const char* file_name, uint8_t* store, uint16_t lowest, uint16_t highest) {
  hex_too_large = false;
  hex_read_failed = false;
  std::FILE* file = std::fopen(file_name, "r");
  if (file == nullptr) {
    hex_read_failed = true;
    return;
  }

  char piece[kLineBuffer];
  long total = 0;
  std::size_t taken = 0;
  while (read_piece(piece, sizeof piece, file, taken) != nullptr) {
    const std::size_t length = std::strlen(piece);
    // An endless input (a device, a runaway pipe) stops here.
    total += static_cast<long>(taken);
    if (total > kHexFileCap) {
      hex_too_large = true;
      break;
    }
    if (length < 9 || piece[0] != ':') continue;
    if (piece[8] != '0') continue;  // only the second digit of the type counts
    const long start = hex_field_at(piece, length, 3, 4);
    if (start < 0) continue;
    const long count = hex_field_at(piece, length, 1, 2);
    if (count < 0) continue;

    // Wider than 16 bits, so a record running past 0xFFFF does not wrap.
    uint32_t address = static_cast<uint32_t>(start);
    for (long k = 0; k < count; ++k) {
      const long value = hex_field_at(piece, length, static_cast<std::size_t>(9 + 2 * k), 2);
      if (value < 0) continue;  // a bad pair does not advance the address
      if (address >= lowest && address <= highest) store[address] = static_cast<uint8_t>(value);
      ++address;
    }
  }

  // A read error (a directory, say) is not a loaded file.
  hex_read_failed = std::ferror(file) != 0;
  const bool read_to_end = !hex_read_failed && !hex_too_large;
  std::fclose(file);
  if (read_to_end) {
    copy_name(env_hex_file_name, file_name);
    copy_name(hex_file_name, file_name);
  }
}
