// What decoding input and flushing the screen cost.
#include <benchmark/benchmark.h>

#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "tv/key_decoder.h"
#include "tv/terminal.h"

namespace {

using namespace tv;

void BM_DecodeMixedInput(benchmark::State& state) {
  const std::string input = "hello world\r\x1b[A\x1b[1;5C\x1b[15;3~\x1bOP\x1bx\xc3\xa9\x1b[<0;10;5M\x1b[<0;10;5m\x7f\t";
  TKeyDecoder d;
  uint64_t now = 0;
  for (auto _ : state) {
    d.feed(input, ++now);
    TEvent e;
    while (d.next(e)) benchmark::DoNotOptimize(e);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}
BENCHMARK(BM_DecodeMixedInput);

// A terminal on a pty whose output a thread throws away.
struct PtyTerminal {
  int master = -1, slave = -1;
  std::thread reader;
  std::unique_ptr<TTerminal> terminal;
  PtyTerminal(int cols, int rows) {
    winsize ws{};
    ws.ws_col = uint16_t(cols);
    ws.ws_row = uint16_t(rows);
    if (::openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return;
    reader = std::thread([m = master] {
      char buf[65536];
      while (::read(m, buf, sizeof buf) > 0) {
      }
    });
    setenv("LC_ALL", "C.UTF-8", 1);
    TTerminalOptions o;
    o.inFd = o.outFd = slave;
    o.term = "xterm-256color";
    terminal = TTerminal::open(nullptr, o);
  }
  ~PtyTerminal() {
    terminal.reset();
    ::close(slave);
    ::close(master);
    if (reader.joinable()) reader.join();
  }
};

// The flush after a frame in which nothing changed: what every turn of a
// busy loop pays when the simulation draws nothing new.
void BM_FlushUnchanged80x25(benchmark::State& state) {
  PtyTerminal pty(80, 25);
  if (!pty.terminal) {
    state.SkipWithError("no terminal");
    return;
  }
  TScreenBuffer b(80, 25);
  pty.terminal->flush(b);
  for (auto _ : state) pty.terminal->flush(b);
}
BENCHMARK(BM_FlushUnchanged80x25);

// One field (eight cells, a clock) changed per frame.
void BM_FlushOneField80x25(benchmark::State& state) {
  PtyTerminal pty(80, 25);
  if (!pty.terminal) {
    state.SkipWithError("no terminal");
    return;
  }
  TScreenBuffer b(80, 25);
  pty.terminal->flush(b);
  uint32_t n = 0;
  for (auto _ : state) {
    ++n;
    for (int i = 0; i < 8; ++i) b.at(70 + i, 24).ch = uint8_t('0' + ((n >> (i * 2)) & 7));
    pty.terminal->flush(b);
  }
}
BENCHMARK(BM_FlushOneField80x25);

// Every cell changed: a full repaint.
void BM_FlushAllChanged80x25(benchmark::State& state) {
  PtyTerminal pty(80, 25);
  if (!pty.terminal) {
    state.SkipWithError("no terminal");
    return;
  }
  TScreenBuffer b(80, 25);
  uint8_t attr = 0x17;
  for (auto _ : state) {
    attr ^= 0x08;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 80; ++x) b.at(x, y) = {uint8_t(0xB0 + ((x + y) & 3)), attr};
    pty.terminal->flush(b);
  }
}
BENCHMARK(BM_FlushAllChanged80x25);

}  // namespace
