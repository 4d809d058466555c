// Where the help file is looked for. A user starts korvan from the
// firmware's folder, so a help file there comes first; then the installed
// one, ../share/korvan/ from the program's folder; then the one the build
// puts beside the program. No build path is compiled in.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kHelpFileName = "DUVODAR.HLP";

// The folder of the running program (empty when it cannot be told).
std::string program_directory();

// The places to try, in order, for a program in `program_dir`.
std::vector<std::string> help_file_candidates(const std::string& program_dir);

// The first candidate that is a regular file; empty when there is none.
std::string find_help_file(const std::string& program_dir);
