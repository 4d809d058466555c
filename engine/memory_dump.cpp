#include "engine/memory_dump.h"

void format_dump_row(char* out, const uint8_t* bytes, uint16_t address) {
  std::snprintf(out, 31, "%04X   %02X %02X %02X %02X %02X %02X %02X %02X", address, bytes[0], bytes[1],
                bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]);
}

void write_dump_rows(std::FILE* out, const DATA_MEM& space, uint16_t from, uint16_t to) {
  char row[32];
  for (uint32_t a = from; a <= to; a += 8) {
    if (a < space.low || a + 7 > space.high) continue;
    format_dump_row(row, space.data + a, static_cast<uint16_t>(a));
    std::fprintf(out, "%s\n", row);
  }
}

void write_register_image(std::FILE* out, const register_image& image) {
  for (int i = 0; i < kRegisterCount; ++i) std::fprintf(out, i == 0 ? "%02X" : " %02X", image[i]);
  std::fputc('\n', out);
}
