// Whether a named file can be used without hanging the program or reading
// nothing in silence. The interactive program takes regular files only: a
// FIFO, a device or a folder is refused, never opened. The batch mode also
// takes pipes (checked, not opened, so that their one meeting with the other
// end is kept for the run) and, as outputs, devices (/dev/null).
#pragma once

#include <string>

struct file_use {
  // Pipes, and devices as outputs, as the batch mode takes them.
  bool special = false;
  // A larger regular input is refused (0: any size).
  long size_cap = 0;
  // A regular input is read through once: one that opens but fails on the
  // way (a read error, /proc/self/mem) is refused like one that does not
  // open.
  bool read_through = false;
  // Read through this far at most (0: to the end), for a file whose reader
  // tells a failure further on itself.
  long read_limit = 0;
};

// Empty when `path` can be read; else the reason, as a user reads it.
std::string input_file_problem(const char* path, const file_use& use = {});
// Empty when `path` can be written (made when missing: its folder must take
// it, and a link to nothing is refused, as writing through it would make a
// file somewhere else); else the reason.
std::string output_file_problem(const char* path, const file_use& use = {});

// A size cap as the reasons give it: "64 KiB".
std::string size_text(long cap);
