// The controller update runs after every simulated instruction, the network
// check too; both must stay a small fraction of a step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "arcnet/contr20010.h"
#include "arcnet/simulatie_netwerk_manager.h"
#include "tests/arcnet/chip_spaces.h"

namespace {

// An instruction that is no MOVX: load, process, store and the line.
void BM_AfterInstructionPlain(benchmark::State& state) {
  chip_spaces s;
  contr20010 arc(s.xdata, s.sfr, s.idata);
  arc.reset();
  for (auto _ : state) {
    arc.after_instruction(0x04);  // INC A
    benchmark::DoNotOptimize(s.sfr.byte_at(0xB0));
  }
}
BENCHMARK(BM_AfterInstructionPlain);

// Reads of the data register in read mode with auto-increment.
void BM_AfterInstructionDataRead(benchmark::State& state) {
  chip_spaces s;
  contr20010 arc(s.xdata, s.sfr, s.idata);
  arc.reset();
  s.xdata.byte_at(2) = 0xC0;
  arc.after_instruction(0x00);
  s.sfr.byte_at(0x82) = 0x04;  // DPTR = data register
  for (auto _ : state) {
    arc.after_instruction(0xE0);
    benchmark::DoNotOptimize(s.xdata.byte_at(4));
  }
}
BENCHMARK(BM_AfterInstructionDataRead);

// The usual case of the network check: its event manager has no file.
void BM_DeliverNothingDue(benchmark::State& state) {
  simulatie_netwerk_manager net;
  uint32_t clock = 0;
  net.bind_clock(&clock);
  net.reset();
  for (auto _ : state) {
    ++clock;
    net.deliver_due_events();
    benchmark::DoNotOptimize(net.nodes[0].regs[0]);
  }
}
BENCHMARK(BM_DeliverNothingDue);

}  // namespace
