// The interactive run against the batch run on the same firmware: the
// application's event loop turning with F9's run state in force and no
// input (one step per idle call; a turn of the loop takes the idle calls up
// to the next look at the clock), against the batch run's slice. Both run
// kSteps steps' worth of machine cycles at a time, interleaved, and the best
// time of each gives the ratio (interactive speed over batch speed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/menus.h"
#include "app/tmy_app.h"
#include "engine/session.h"
#include "tv/memory_screen.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"
#include "tv/system_clock.h"

namespace {

const std::string kProgram = std::string(KORVAN_SOURCE_DIR) + "/examples/counter.hex";
constexpr int kSteps = 1 << 16;

void load(chip_type& chip) {
  chip.load_hex(kProgram.c_str(), chip.code.data, chip.code.low, chip.code.high);
  if (chip.code.byte_at(0) == 0x00) {
    std::fprintf(stderr, "cannot load %s\n", kProgram.c_str());
    std::exit(1);
  }
}

class bench_app final : public TMyApp {
 public:
  bench_app(tv::TMemoryScreen& screen, tv::TClock& clock, session& s)
      : tv::TProgInit(&korvan_status_line, &korvan_menu_bar, &tv::TProgram::initDeskTop),
        TMyApp(tv::TPlatform{screen, screen, clock}, s.chip(), &s.console()) {}

  // Turns of the framework's modal loop (TGroup::execute's body).
  void turns(int n) {
    for (int i = 0; i < n; ++i) turn();
  }
  // Turns until the software clock has gone `cycles` further.
  void run_cycles(uint32_t cycles) {
    const uint32_t start = chip().software_clock;
    while (chip().software_clock - start < cycles) turn();
  }

 private:
  void turn() {
    tv::TView::collectGarbage(0);
    tv::TEvent e;
    getEvent(e);
    if (e.what != tv::evNothing) handleEvent(e);
  }
};

// What the batch mode runs: one slice, no watcher.
class batch_engine final : public debugger_engine {
 public:
  using debugger_engine::debugger_engine;
  void ui_warning(const char*) override {}
  void ui_error(const char*) override {}
  void ui_bell() override {}
  void ui_redraw_desktop() override {}
  void ui_set_run_state_text(const char*) override {}
  void ui_set_position(uint32_t, uint16_t) override {}
  void ui_put_command(uint16_t) override {}
  void ui_switch_video_mode() override {}
  void ui_load_desktop() override {}
};

double seconds_of(auto&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_interactive_vs_batch(benchmark::State& state) {
  session ui_session;
  load(ui_session.chip());
  tv::TMemoryScreen screen(80, 25);
  tv::TSystemClock clock;
  bench_app app(screen, clock, ui_session);
  app.redraw();
  screen.pushKey(tv::kbF9);
  app.turns(1000);
  if (app.run_state != running) state.SkipWithError("F9 did not start a run");

  session batch_session;
  load(batch_session.chip());
  batch_engine batch(batch_session.chip());
  batch.run_state = running;
  batch.run_slice(1000);

  // The cycles kSteps steps take, from the batch run.
  const uint32_t before = batch_session.chip().software_clock;
  batch.run_slice(kSteps);
  const uint32_t cycles = batch_session.chip().software_clock - before;

  double best_ui = 1e9;
  double best_batch = 1e9;
  for (auto _ : state) {
    best_ui = std::min(best_ui, seconds_of([&] { app.run_cycles(cycles); }));
    best_batch = std::min(best_batch, seconds_of([&] { batch.run_slice(kSteps); }));
  }
  if (app.run_state != running || batch.run_state != running) state.SkipWithError("a run stopped");
  state.counters["ui_ns/step"] = best_ui * 1e9 / kSteps;
  state.counters["batch_ns/step"] = best_batch * 1e9 / kSteps;
  state.counters["ratio"] = best_batch / best_ui;
}
BENCHMARK(BM_interactive_vs_batch)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
