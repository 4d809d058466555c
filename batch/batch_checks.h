// What the batch mode checks before a run and reports after it: every file
// the run reads must be readable, every file it writes appendable, and a
// write that fails on the way is not a passing run.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "batch/long_options.h"

class debugger_engine;

// Exit statuses of the batch and listing modes.
inline constexpr int kExitBadInput = 2;  // a bad option, or a file that cannot be used: nothing run
inline constexpr int kExitWriteFailed = 3;  // the run was made, but a log, trace or output write failed

// The pipes among the outputs, each held open for writing from the check to
// the end of the run: its reader then sees one stream to the end, however
// often the run opens and closes its own end of it.
class held_pipes {
 public:
  held_pipes() = default;
  ~held_pipes();
  held_pipes(const held_pipes&) = delete;
  held_pipes& operator=(const held_pipes&) = delete;
  bool hold(const std::string& name);

 private:
  std::vector<int> fds_;
};

// Checks the command line's inputs (-h, -i, -e, --arcnet-input,
// --serial-in and the HEX and input event names of each environment file),
// its outputs (-o, the environment's log name, --arcnet-output, --save-env,
// --serial-out, --vcd) and `out`, and holds the output pipes in `pipes`
// when given.
// Returns an empty string or the one-line error.
std::string check_batch_inputs(const long_options& options, std::FILE* out, held_pipes* pipes = nullptr);

// After start-up: a HEX file refused for its size, the names in force when
// one cannot go on a line of the --save-env file. Empty or the error.
std::string check_loaded_inputs(debugger_engine& app, const long_options& options);

// Flushes the program's own text on `out`; false, with the error on `err`,
// when it could not all be written.
bool output_written(std::FILE* out, std::FILE* err);

// After the run: the bad event lines that stopped an input (warnings on
// `err`), and the reads and writes that failed (errors on `err`). Returns
// whether one failed.
bool report_after_run(debugger_engine& app, std::FILE* err);
