// What the batch mode checks before a run and reports after it: every file
// the run reads must be readable, every file it writes appendable, and a
// write that fails on the way is not a passing run.
#pragma once

#include <cstdio>
#include <string>

#include "batch/long_options.h"

class debugger_engine;

// Exit statuses of the batch and listing modes.
inline constexpr int kExitBadInput = 2;    // a bad option, or a file that cannot be used: nothing run
inline constexpr int kExitWriteFailed = 3;  // the run was made, but a log, trace or output write failed

// Checks the command line's inputs (-h, -i, -e, --arcnet-input and the HEX
// and input event names of each environment file), its outputs (-o, the
// environment's log name, --arcnet-output, --save-env) and `out`. Returns
// an empty string or the one-line error.
std::string check_batch_inputs(const long_options& options, std::FILE* out);

// After start-up: a HEX file refused for its size. Empty or the error.
std::string check_loaded_inputs(debugger_engine& app);

// After the run: the bad event lines that stopped an input (warnings on
// `err`), and the writes that failed (errors on `err`). Returns whether a
// write failed.
bool report_after_run(debugger_engine& app, std::FILE* err);
