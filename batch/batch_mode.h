// The headless runner: `korvan --batch` runs the chip with no screen and
// prints how the run ended; `korvan --disasm` lists the program.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/debugger_engine.h"
#include "batch/long_options.h"
#include "batch/startup.h"

inline constexpr const char* kVersionText = "korvan " KORVAN_VERSION;

// The engine with plain output: the boxes of a run are collected and
// printed after it, errors go to the error stream, the rest of the screen
// does not exist.
class batch_engine final : public debugger_engine {
 public:
  batch_engine(chip_type& chip, std::FILE* err) : debugger_engine(chip), err_(err) {}

  void ui_warning(const char* text) override;
  void ui_error(const char* text) override;
  void ui_bell() override {}
  void ui_redraw_desktop() override {}
  void ui_set_run_state_text(const char* text) override;
  void ui_set_position(uint32_t, uint16_t) override {}
  void ui_put_command(uint16_t) override {}
  void ui_switch_video_mode() override {}
  void ui_load_desktop() override {}

  // The boxes shown since the last clear, and the run-state text that the
  // first of them came with.
  std::vector<std::string> messages;
  std::string first_stop_text;
  char run_state_text[kNameFieldSize] = "STEP";

 private:
  std::FILE* err_;
};

// The run after start-up: limits, trace, the stop line, the summary, the
// dumps and --save-env. Returns the exit code.
int batch_run(batch_engine& app, const long_options& options, std::FILE* out, std::FILE* err);

// The disassembly listing over the --disasm range.
int disasm_run(debugger_engine& app, const long_options& options, std::FILE* out, std::FILE* err);

// The program for every mode: long options first (help, version, errors),
// then the batch or disasm run, or `interactive` for the screen program.
int korvan_main(int argc, const char* const* argv, const startup_services& services,
                const std::function<int(const long_options&)>& interactive, std::FILE* out = stdout,
                std::FILE* err = stderr);
