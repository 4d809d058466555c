// Steps per second of the whole chip on a loop that keeps every peripheral
// and the ARCNET controller busy, beside the bare core's instruction cycle
// on the same program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "arcnet/simulatie_netwerk_manager.h"
#include "chip/proc20051.h"

namespace {

const std::string kProgram = std::string(KORVAN_SOURCE_DIR) + "/bench/periph/step_loop.hex";

std::unique_ptr<proc20051> loaded_chip() {
  auto chip = std::make_unique<proc20051>();
  chip->reset();
  chip->load_hex(kProgram.c_str(), chip->code.data, chip->code.low, chip->code.high);
  if (chip->code.byte_at(0) == 0x00) {
    std::fprintf(stderr, "cannot load %s\n", kProgram.c_str());
    std::exit(1);
  }
  // Past the set-up, into the loop.
  for (int i = 0; i < 1000; ++i) chip->step();
  return chip;
}

void BM_proc20051_step(benchmark::State& state) {
  auto chip = loaded_chip();
  simulatie_netwerk_manager network;
  network.reset();
  chip->connect(network);
  for (auto _ : state) chip->step();
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The program must really be exercising the peripherals.
  if (chip->serial_port()->tx_history[9] == 0 && state.iterations() > 100000)
    state.SkipWithError("serial port never sent a byte");
  chip->network = nullptr;
}
BENCHMARK(BM_proc20051_step);

void BM_core_instruction_cycle(benchmark::State& state) {
  auto chip = loaded_chip();
  processor& core = *chip;
  for (auto _ : state) core.instruction_cycle();
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_core_instruction_cycle);

}  // namespace

BENCHMARK_MAIN();
