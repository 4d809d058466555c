// Whether a named file can be used by the interactive program without
// hanging it or reading nothing in silence: an input must be a readable
// regular file; an output a regular file or one that can be made. A FIFO,
// a device or a folder is refused, never opened.
#pragma once

#include <string>

// Empty when `path` can be read; else the reason, as a user reads it.
std::string input_file_problem(const char* path);
// Empty when `path` can be written (made when missing); else the reason.
std::string output_file_problem(const char* path);
