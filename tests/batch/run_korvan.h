// Runs the real korvan binary with arguments and collects what it prints.
#pragma once

#include "tests/support/scratch_dir.h"

#include <string>
#include <vector>

struct korvan_result {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

// `interrupt_after_output`: send SIGINT once the first output has arrived.
korvan_result run_korvan(const std::vector<std::string>& args, bool interrupt_after_output = false);

// Path of a file in tests/batch/programs.
std::string program_path(const std::string& name);

// Lines of a text, without their line ends.
std::vector<std::string> lines_of(const std::string& text);
using test_support::read_file;
using test_support::write_file;
