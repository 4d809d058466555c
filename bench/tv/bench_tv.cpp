// The event loop's idle path and a full redraw of a busy desktop.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "tv/application.h"
#include "tv/memory_screen.h"
#include "tv/menu_bar.h"
#include "tv/scroll_bar.h"
#include "tv/scroller.h"
#include "tv/status_line.h"
#include "tv/system_clock.h"
#include "tv/window.h"

namespace {

using namespace tv;

// Input from a pipe nobody writes to: every check is a real system call,
// as it is on the terminal.
class PipeInput final : public TInputSource {
 public:
  PipeInput() {
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~PipeInput() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  bool poll(TEvent&, int timeoutMs) override {
    ++polls;
    pollfd p{fds_[0], POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0 && false;
  }
  long polls = 0;

 private:
  int fds_[2];
};

// Idle work that always wants to run again (a running simulation) but
// does nothing here, so the loop itself is measured.
class TBusyApp : public TApplication {
 public:
  explicit TBusyApp(TPlatform p) : TApplication(p) {}
  bool idleBusy() override { return true; }
};

void BM_IdleCalls(benchmark::State& state) {
  TMemoryScreen screen(80, 25);
  PipeInput input;
  TSystemClock clock;
  TBusyApp app({screen, input, clock});
  for (auto _ : state) {
    TEvent e;
    app.getEvent(e);
    app.handleEvent(e);
    benchmark::DoNotOptimize(e.what);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["idle/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["polls"] = double(input.polls);
}
BENCHMARK(BM_IdleCalls);

TStatusLine* benchStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  return new TStatusLine(
      r, TStatusDef(0, 0xFFFF) + TStatusItem("~F1~ Help", kbF1, cmHelp) + TStatusItem("~Alt-X~ Exit", kbAltX, 129));
}

// The same with a status line that follows the help context on every idle
// call, as in the application.
class TBusyStatusApp : public TApplication {
 public:
  explicit TBusyStatusApp(TPlatform p)
      : TProgInit(&benchStatusLine, &noMenuBar, &TProgram::initDeskTop), TApplication(p) {}
  bool idleBusy() override { return true; }
  static TMenuBar* noMenuBar(TRect) { return nullptr; }
};

void BM_IdleCallsWithStatusLine(benchmark::State& state) {
  TMemoryScreen screen(80, 25);
  PipeInput input;
  TSystemClock clock;
  TBusyStatusApp app({screen, input, clock});
  auto* w = new TWindow(TRect(7, 7, 52, 16), "Instructions", 0);
  TProgram::deskTop->insert(w);
  for (auto _ : state) {
    TEvent e;
    app.getEvent(e);
    app.handleEvent(e);
    benchmark::DoNotOptimize(e.what);
  }
  state.counters["idle/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleCallsWithStatusLine);

// A box that formats every visible row afresh, like a memory dump.
class TDumpBox : public TScroller {
 public:
  TDumpBox(const TRect& r, TScrollBar* h, TScrollBar* v) : TScroller(r, h, v) {
    growMode = gfGrowHiX | gfGrowHiY;
    setLimit(80, 8192);
  }
  void draw() override {
    const uint8_t c = mapColor(1);
    char text[96];
    for (int y = 0; y < size.y; ++y) {
      const unsigned a = unsigned(delta.y + y) * 8u;
      std::snprintf(text, sizeof text, "%04X   %02X %02X %02X %02X %02X %02X %02X %02X", a & 0xFFFF, a & 0xFF,
                    (a + 1) & 0xFF, (a + 2) & 0xFF, (a + 3) & 0xFF, (a + 4) & 0xFF, (a + 5) & 0xFF, (a + 6) & 0xFF,
                    (a + 7) & 0xFF);
      TDrawBuffer b;
      b.moveChar(0, ' ', c, size.x);
      b.moveStr(0, text, c);
      writeLine(0, y, size.x, 1, b);
    }
  }
};

void BM_RedrawDeskTopWithFiveWindows(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  TMemoryScreen screen(w, h);
  TManualClock clock;
  TApplication app({screen, screen, clock});
  for (int i = 0; i < 5; ++i) {
    auto* win = new TWindow(TRect(7 + 3 * i, 1 + 2 * i, 52 + 3 * i, 10 + 2 * i), "Code memory", 0);
    TScrollBar* hs = win->standardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* vs = win->standardScrollBar(sbVertical | sbHandleKeyboard);
    TRect r = win->getExtent();
    r.grow(-1, -1);
    win->insert(new TDumpBox(r, hs, vs));
    TProgram::deskTop->insert(win);
  }
  for (auto _ : state) {
    TProgram::deskTop->redraw();
    benchmark::DoNotOptimize(app.screen().row(0));
  }
  state.counters["redraws/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RedrawDeskTopWithFiveWindows)->Args({80, 25})->Args({160, 50});

}  // namespace

BENCHMARK_MAIN();
