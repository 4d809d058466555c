// The engine's small shared helpers: name fields and the position text.
#include "engine/debugger_engine.h"

#include <cstdio>
#include <cstring>
#include <string>

bool copy_name(char (&field)[kNameFieldSize], const char* name) {
  if (name == nullptr) name = "";
  const std::size_t length = std::strlen(name);
  if (length > kNameFieldSize - 1) return false;  // never cut: a cut name is another file
  std::memmove(field, name, length);
  field[length] = '\0';
  return true;
}

bool debugger_engine::accept_name(char (&field)[kNameFieldSize], const char* what, const char* name) {
  if (copy_name(field, name)) return true;
  file_problem(what, name, "the name is longer than " + std::to_string(kNameFieldSize - 1) + " characters");
  return false;
}

void format_position(char* out, uint32_t software_clock, uint16_t pc) {
  std::snprintf(out, kPositionTextSize, "SC=%08lX  PC=%04X", static_cast<unsigned long>(software_clock), pc);
}
