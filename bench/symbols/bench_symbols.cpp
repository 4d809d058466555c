// Loading the symbols of a full 64 KiB firmware: 5 000 symbols and 20 000
// C line records in one debug file, read and finished.
#include <benchmark/benchmark.h>

#include <string>

#include "symbols/symbol_reader.h"

namespace {

std::string large_debug_file() {
  std::string text = "M:big\n";
  char line[128];
  for (int i = 0; i < 5000; ++i) {
    // Of every five symbols the first is a function in class C, the second F, the other three E.
    const bool function = i % 5 == 0;
    std::snprintf(line, sizeof line, "%s:G$name_%d$0_0$0({2}SI:U),%c,0,0\n", function ? "F" : "S", i,
                  function ? 'C' : (i % 5 == 1 ? 'F' : 'E'));
    text += line;
    // Functions lie 65 bytes apart, up to 4995 * 13 = 64935, so the mask never wraps them; the
    // other symbols share 0 to 0xFF.
    std::snprintf(line, sizeof line, "L:G$name_%d$0_0$0:%X\n", i, function ? (i * 13) & 0xFFFF : i & 0xFF);
    text += line;
  }
  for (int i = 0; i < 20000; ++i) {
    std::snprintf(line, sizeof line, "L:C$file%d.c$%d$1_0$2:%X\n", i % 40, i / 40 + 1, (i * 3) & 0xFFFF);
    text += line;
  }
  return text;
}

void BM_load_symbols(benchmark::State& state) {
  const std::string text = large_debug_file();
  for (auto _ : state) {
    // A fresh table per pass, so its construction and destruction are timed too.
    symbol_table table;
    const symbol_read_report report = read_cdb(text, "", table);
    table.finish();
    benchmark::DoNotOptimize(report.taken);
    benchmark::DoNotOptimize(table.symbols().data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_load_symbols)->Unit(benchmark::kMillisecond);

}  // namespace
