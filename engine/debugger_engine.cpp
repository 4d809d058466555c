// The engine's small shared helpers: name fields and the position text.
#include "engine/debugger_engine.h"

#include <cstdio>
#include <cstring>

bool copy_name(char (&field)[kNameFieldSize], const char* name) {
  if (name == nullptr) name = "";
  const std::size_t length = std::strlen(name);
  const std::size_t kept = length < kNameFieldSize - 1 ? length : kNameFieldSize - 1;
  std::memmove(field, name, kept);
  field[kept] = '\0';
  return kept == length;
}

void format_position(char* out, uint32_t software_clock, uint16_t pc) {
  std::snprintf(out, kPositionTextSize, "SC=%08lX  PC=%04X", static_cast<unsigned long>(software_clock), pc);
}
