/*
 * Measures a path against the name fields, one byte held back.
 */
#include "app/name_field.h"

#include <filesystem>

namespace fs = std::filesystem;

bool name_fits_field(const std::string& full_path) {
  return full_path.size() <= static_cast<size_t>(kNameFieldSize - 1);
}
