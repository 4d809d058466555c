#include "app/name_field.h"

#include <filesystem>

namespace fs = std::filesystem;

bool name_for_field(const std::string& full_path, const std::string& current_dir, std::string& stored) {
  stored = full_path;
  if (!full_path.empty() && !current_dir.empty()) {
    const std::string relative = fs::path(full_path).lexically_relative(current_dir).string();
    if (!relative.empty() && relative.size() < stored.size()) stored = relative;
  }
  return stored.size() <= static_cast<size_t>(kNameFieldSize - 1);
}
