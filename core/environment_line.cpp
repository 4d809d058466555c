#include "core/environment_line.h"

#include <sys/stat.h>

#include "events/text_fields.h"

namespace {

const char* skip_blanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

}  // namespace

point_line read_point_line(const char* line) {
  point_line point;
  const char* p = skip_blanks(line);
  uint32_t address = 0;
  const std::size_t n = read_hex_prefix(p, 4, address);
  if (n == 0) return point;
  point.address = static_cast<uint16_t>(address);
  uint32_t in_use = 0;
  if (read_hex_prefix(skip_blanks(p + n), 2, in_use) > 0) point.in_use = static_cast<uint8_t>(in_use);
  return point;
}

std::FILE* open_environment_file(const char* file_name) {
  std::FILE* file = std::fopen(file_name, "r");
  if (file == nullptr) return nullptr;
  struct stat st {};
  if (fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kEnvironmentFileCap) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

bool read_selection_line(const char* line, uint8_t& selection) {
  uint32_t value = 0;
  if (read_hex_prefix(skip_blanks(line), 2, value) == 0) return false;
  selection = static_cast<uint8_t>(value);
  return true;
}
