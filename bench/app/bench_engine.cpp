// Steps per second through run control (step_once: the chip's step, the
// stop checks over all 48 point records, the position update) on the chip
// benchmark's loop program, with every record armed and none firing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/debugger_engine.h"
#include "arcnet/simulatie_netwerk_manager.h"

namespace {

const std::string kProgram = std::string(KORVAN_SOURCE_DIR) + "/bench/periph/step_loop.hex";

// Stands in for the user interface so that only engine work is timed. It counts warnings and
// errors, which the benchmark checks at the end, and prints just the first warning.
class quiet_engine final : public debugger_engine {
 public:
  using debugger_engine::debugger_engine;
  void ui_warning(const char* text) override {
    if (boxes++ == 0) std::fprintf(stderr, "%s\n", text);
  }
  void ui_error(const char*) override { ++boxes; }
  void ui_bell() override {}
  void ui_redraw_desktop() override {}
  void ui_set_run_state_text(const char*) override {}
  // Keeps the position in use, so the update has a result that can be observed.
  void ui_set_position(uint32_t clock, uint16_t pc) override { last = clock + pc; }
  void ui_put_command(uint16_t) override {}
  void ui_switch_video_mode() override {}
  void ui_load_desktop() override {}
  int boxes = 0;
  uint32_t last = 0;
};

void BM_engine_step_once(benchmark::State& state) {
  proc20051 chip;
  simulatie_netwerk_manager network;
  network.reset();
  chip.connect(network);
  chip.reset();
  chip.load_hex(kProgram.c_str(), chip.code.data, chip.code.low, chip.code.high);
  // A zero first byte is taken as a failed load, so the program must not begin with a NOP, whose
  // opcode is 00.
  if (chip.code.byte_at(0) == 0x00) {
    std::fprintf(stderr, "cannot load %s\n", kProgram.c_str());
    std::exit(1);
  }
  quiet_engine app(chip);
  const bool checks = state.range(0) != 0;
  if (checks) {
    // Bytes inside each space that the program leaves alone.
    DATA_MEM* spaces[4] = {&chip.internal_data, &chip.sfr, &chip.external_data, &chip.code};
    // One base address per space, in the order of spaces. Record 5 falls in the second, sfr: its
    // watchpoint is at F9 and its logpoint at FD.
    const uint16_t quiet[4] = {0x70, 0xF8, 0x8000, 0x9000};
    for (int i = 0; i < kPointCount; ++i) {
      chip.breakpoints.set(i, static_cast<uint16_t>(0xF000 + i));  // never reached
      chip.watchpoints.arm(i, spaces[i / 4], static_cast<uint16_t>(quiet[i / 4] + i % 4));
      chip.logpoints.arm(i, spaces[i / 4], static_cast<uint16_t>(quiet[i / 4] + 4 + i % 4));
    }
    app.stop_at_nop = true;
    app.stop_at_stack_overflow = true;
  }
  app.run_state = running;
  // Untimed steps first, so that start-up costs stay out of the measurement.
  for (int i = 0; i < 1000; ++i) app.step_once();
  for (auto _ : state) app.step_once();
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // A stop or a box would mean the loop timed something other than plain stepping.
  if (app.boxes != 0 || app.run_state != running) state.SkipWithError("a stop condition fired");
  benchmark::DoNotOptimize(app.last);
  // network is declared after chip and so destroyed before it; this keeps the chip from holding a
  // dangling pointer.
  chip.network = nullptr;
}
// Argument 0 runs without the armed records and stop flags, 1 with them.
BENCHMARK(BM_engine_step_once)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
