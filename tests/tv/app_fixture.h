// A program on the in-memory screen with a manual clock, for view tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tv/application.h"
#include "tv/memory_screen.h"

namespace tv::test {

// Forwards to the screen and notes the timeout of every poll.
class RecordingInput final : public TInputSource {
 public:
  explicit RecordingInput(TMemoryScreen& s) : screen(s) {}
  bool poll(TEvent& event, int timeoutMs) override {
    timeouts.push_back(timeoutMs);
    flushesAtPoll.push_back(screen.flushes);
    return screen.poll(event, timeoutMs);
  }
  TMemoryScreen& screen;
  std::vector<int> timeouts;
  std::vector<int> flushesAtPoll;  // the screen's flush count when each poll began
};

// Counts its idle calls; its idle work wants to run again while busy is set.
class TestApp : public TApplication {
 public:
  explicit TestApp(TPlatform p) : TApplication(p) {}
  void idle() override {
    ++idleCalls;
    TApplication::idle();
    if (onIdle) onIdle();
  }
  bool idleBusy() override { return busy; }
  int idleCalls = 0;
  bool busy = false;
  std::function<void()> onIdle;
};

// A manual clock that counts how often it is read.
class CountingClock final : public TClock {
 public:
  uint64_t monotonicMs() override {
    ++reads;
    return now;
  }
  std::tm localTime() override { return {}; }
  uint64_t now = 0;
  int reads = 0;
};

struct Platform {
  explicit Platform(int w = 80, int h = 25, TColorMode mode = TColorMode::color) : screen(w, h, mode), input(screen) {}
  TMemoryScreen screen;
  RecordingInput input;
  CountingClock clock;
  TPlatform platform() { return {screen, input, clock}; }
};

// The platform and a program on it.
struct AppFixture : Platform {
  explicit AppFixture(int w = 80, int h = 25, TColorMode mode = TColorMode::color)
      : Platform(w, h, mode), app(platform()) {}
  TestApp app;

  void step() {
    TEvent e;
    app.getEvent(e);
    app.handleEvent(e);
  }
  // Handles the injected events, then a few rounds more for what they put.
  void pump() {
    for (int guard = 0; guard < 100000 && !screen.idle(); ++guard) step();
    for (int i = 0; i < 4; ++i) step();
    app.flushScreen();
  }
  // Draws everything and shows it.
  void show() {
    app.redraw();
    app.flushScreen();
  }
  std::string row(int y) { return screen.rowText(y); }
};

}  // namespace tv::test
