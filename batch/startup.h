// Program start-up: the free-memory test, the session (chip, network and
// serial console), the application, the command line, the run and the
// shut-down.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "engine/debugger_engine.h"
#include "engine/session.h"
#include "batch/long_options.h"

inline constexpr uint64_t kMinimumFreeMemory = 180000;

// What start-up asks of the system; tests replace both.
struct startup_services {
  std::function<uint64_t()> free_memory;  // bytes still free for allocation
  std::function<void()> wait_for_key;  // until a key press is pending (not read)
  std::FILE* out = stdout;
};

// The system's own services: available memory, and a key wait that returns
// at once when standard input is not a terminal.
startup_services system_services();
uint64_t system_free_memory();
void wait_for_key_pending();

// The memory test. When too little is free, writes the five lines, the bell
// and "PRESS ANY KEY", waits for a key and returns false (exit code 16).
bool memory_test(const startup_services& services);

// Builds the application on the session; null when it cannot be set up (the
// factory has said why), and start-up then ends with `failure_status`.
using app_factory = std::function<std::unique_ptr<debugger_engine>(session&)>;
// Shows the About box and runs the event loop (or the batch run); returns
// the exit code.
using app_runner = std::function<int(debugger_engine&)>;

// The classic options on the application: every -8 first, then -d, -e,
// -h, -i and -o left to right (an option given twice is done twice).
void apply_classic_options(debugger_engine& app, const std::vector<classic_option>& classic);

// The whole start-up in its order: memory test, the session (network and
// chip created, connected and reset), application built, the two option
// passes, the network's event files from the long options, the run, then
// the application and the session are taken down. Returns what the runner
// returns, 16 when memory is too low, `failure_status` when the factory
// made nothing; store allocation failure exits with 10 from inside.
int run_program(const long_options& options, const startup_services& services, const app_factory& make_app,
                const app_runner& run_app, int failure_status = 2);
