/*
 * Finds the help file by building an ordered list of places and taking the first that holds a
 * regular file.
 */
#include "app/help_lookup.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string program_directory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // An unreadable link gives an empty folder, which leaves only the current directory to search.
  return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> help_file_candidates(const std::string& program_dir) {
  std::vector<std::string> places{kHelpFileName};
  if (!program_dir.empty()) {
    const fs::path dir(program_dir);
    // For "/opt/bin" this gives "/opt/bin/../share/korvan/DUVODAR.HLP".
    places.push_back((dir / ".." / "share" / "korvan" / kHelpFileName).string());
    places.push_back((dir / kHelpFileName).string());
  }
  return places;
}

std::string find_help_file(const std::string& program_dir) {
  for (const std::string& place : help_file_candidates(program_dir)) {
    std::error_code ec;
    // The error-code form makes a place that cannot be examined count as a miss instead of
    // throwing.
    if (fs::is_regular_file(place, ec)) return place;
  }
  return {};
}
