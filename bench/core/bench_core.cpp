// The bare instruction cycle on a tight loop: INC A, ADD A,R1, MOV direct,A,
// DJNZ R7 and SJMP. Also counts heap allocations made while stepping, which
// must stay at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/processor.h"

namespace {
std::atomic<long> allocations{0};

void* counted_allocation(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

// Replacements that count; GCC takes the malloc/free pairing inside them for
// a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (void* p = counted_allocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted_allocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted_allocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

static void BM_InstructionCycle(benchmark::State& state) {
  static processor p;
  p.reset();
  const uint8_t program[] = {0x04, 0x29, 0xF5, 0x30, 0xDF, 0xFA, 0x80, 0xF8};
  for (unsigned i = 0; i < sizeof program; ++i) p.code.data[i] = program[i];

  // Outside the timed loop, where the benchmark library itself allocates.
  const long before = allocations.load();
  for (int i = 0; i < 1000000; ++i) p.instruction_cycle();
  const long per_million = allocations.load() - before;

  constexpr int kBatch = 1000;
  long executed = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) p.instruction_cycle();
    executed += kBatch;
    benchmark::DoNotOptimize(p.pc);
  }
  state.counters["instructions"] = benchmark::Counter(static_cast<double>(executed), benchmark::Counter::kIsRate);
  state.counters["allocs_per_1M"] = static_cast<double>(per_million);
}
BENCHMARK(BM_InstructionCycle);

BENCHMARK_MAIN();
