// The interactive application on the in-memory display of 80 x 50 in the
// more-lines mode, with the code, SFR, stack, registers, internal data and
// history windows open (or none), running the chip benchmark's loop through
// the event loop as the program does: every turn fetches an event, which
// calls idle, which makes one step (and, animating, redraws the desktop);
// the screen reaches the display at the program's rate.
//
// Figures: instructions per second animating with the windows, and running
// (F9) with and without them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/menus.h"
#include "app/tmy_app.h"
#include "arcnet/simulatie_netwerk_manager.h"
#include "tv/memory_screen.h"
#include "tv/system_clock.h"
#include "views/window_table.h"

namespace {

const std::string kProgram = std::string(KORVAN_SOURCE_DIR) + "/bench/periph/step_loop.hex";

struct Setup {
  // The windows open one over the other as their commands place them, or
  // tiled.
  explicit Setup(bool windows, bool tiled = false) : screen(80, 50) {
    network.reset();
    chip.connect(network);
    chip.reset();
    chip.load_hex(kProgram.c_str(), chip.code.data, chip.code.low, chip.code.high);
    if (chip.code.byte_at(0) == 0x00) {
      std::fprintf(stderr, "cannot load %s\n", kProgram.c_str());
      std::exit(1);
    }
    register_view_boxes();
    app = new TMyApp(tv::TPlatform{screen, screen, clock}, chip);
    app->toggle_video_mode();  // all 50 rows
    if (windows)
      for (int c : {140, 142, 147, 148, 144, 141}) app->dispatch_command(static_cast<uint16_t>(c));
    if (tiled) app->deskTop->tile(app->deskTop->getExtent());
    app->redraw();
  }
  ~Setup() {
    delete app;
    chip.network = nullptr;
  }

  // One turn of the event loop.
  void turn() {
    tv::TEvent e;
    app->getEvent(e);
    if (e.what != tv::evNothing) app->handleEvent(e);
  }

  tv::TMemoryScreen screen;
  tv::TSystemClock clock;
  proc20051 chip;
  simulatie_netwerk_manager network;
  TMyApp* app = nullptr;
};

void run_turns(benchmark::State& state, uint8_t run_state, bool windows, bool tiled = false) {
  Setup s(windows, tiled);
  s.app->run_state = run_state;
  for (int i = 0; i < 2000; ++i) s.turn();
  const uint32_t clock_before = s.chip.software_clock;
  for (auto _ : state) s.turn();
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  if (s.app->run_state != run_state) state.SkipWithError("the run stopped");
  if (s.chip.software_clock == clock_before) state.SkipWithError("nothing ran");
}

void BM_animate_with_windows(benchmark::State& state) { run_turns(state, animating, true); }
void BM_animate_with_windows_tiled(benchmark::State& state) { run_turns(state, animating, true, true); }
void BM_run_with_windows(benchmark::State& state) { run_turns(state, running, true); }
void BM_run_without_windows(benchmark::State& state) { run_turns(state, running, false); }

// A step and a desktop redraw alone, without the event loop around them.
void BM_step_and_redraw(benchmark::State& state) {
  Setup s(true);
  for (auto _ : state) {
    s.app->step_once();
    s.app->ui_redraw_desktop();
  }
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_animate_with_windows);
BENCHMARK(BM_animate_with_windows_tiled);
BENCHMARK(BM_step_and_redraw);
BENCHMARK(BM_run_with_windows);
BENCHMARK(BM_run_without_windows);

}  // namespace

BENCHMARK_MAIN();
