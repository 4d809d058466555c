/*
 * Formats simulated memory and register images as hexadecimal text and writes them line by line to
 * an open stream.
 */
#include "engine/memory_dump.h"

void format_dump_row(char* out, const uint8_t* bytes, uint16_t address, int count) {
  // A full row takes 6 characters for the address and 8 times 3 for the bytes, 30 plus the
  // terminator.
  int n = std::snprintf(out, 31, "%04X  ", address);
  for (int i = 0; i < count && i < 8; ++i)
    n += std::snprintf(out + n, 31 - static_cast<std::size_t>(n), " %02X", bytes[i]);
}

void write_dump_rows(std::FILE* out, const DATA_MEM& space, uint16_t from, uint16_t to) {
  char row[32];
  // The counter is 32 bits wide because a 16-bit one would wrap at to = 0xFFFF and never end the
  // loop.
  for (uint32_t a = from; a <= to; a += 8) {
    const uint32_t left = to - a + 1;
    format_dump_row(row, space.data + a, static_cast<uint16_t>(a), left < 8 ? static_cast<int>(left) : 8);
    std::fprintf(out, "%s\n", row);
  }
}

void write_register_image(std::FILE* out, const register_image& image) {
  for (int i = 0; i < kRegisterCount; ++i) std::fprintf(out, i == 0 ? "%02X" : " %02X", image[i]);
  std::fputc('\n', out);
}
