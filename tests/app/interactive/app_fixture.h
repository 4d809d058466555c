// TMyApp on the in-memory screen with a hand-moved clock, on a freshly reset
// chip. The input is recorded (to see whether the loop blocks), time moves
// by one millisecond per idle call, and when the injected input runs out
// inside a modal loop the screen can be looked at before Esc keys unwind it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/menus.h"
#include "app/tmy_app.h"
#include "tv/memory_screen.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

namespace korvan_app_test {

using namespace tv;

class RecordingInput final : public TInputSource {
 public:
  explicit RecordingInput(TMemoryScreen& s) : screen(s) {}
  bool poll(TEvent& event, int timeoutMs) override {
    timeouts.push_back(timeoutMs);
    return screen.poll(event, timeoutMs);
  }
  TMemoryScreen& screen;
  std::vector<int> timeouts;
};

struct Platform {
  Platform(int w, int h) : screen(w, h), input(screen) {}
  TMemoryScreen screen;
  RecordingInput input;
  TManualClock clock;
};

class TestApp : public TMyApp {
 public:
  // The framework's factories are a virtual base: the most derived class
  // names them.
  TestApp(Platform& p, chip_type& chip)
      : TProgInit(&korvan_status_line, &korvan_menu_bar, &TProgram::initDeskTop),
        TMyApp(TPlatform{p.screen, p.input, p.clock}, chip),
        p_(p) {}

  // The console the Serial terminal windows read, as a session would give it.
  void use_console(serial_console* console) { window_context.console = console; }

  // With record_only set, commands are noted and not carried out (to see
  // which command a key gives without opening its box).
  bool dispatch_command(uint16_t c) override {
    commands.push_back(c);
    if (record_only) return true;
    return TMyApp::dispatch_command(c);
  }

  void idle() override {
    TMyApp::idle();
    p_.clock.advance(1);
    if (!p_.screen.idle()) {
      starved_calls_ = 0;
      return;
    }
    if (++starved_calls_ == kStarvedLimit) {
      ++starved;
      if (onStarved) {
        flushScreen();
        onStarved();
      }
      for (int i = 0; i < 4; ++i) p_.screen.pushKey(kbEsc);
      starved_calls_ = 0;
    }
  }

  // Handles events until the input is used up, then `quiet` loop turns more.
  void pump(int quiet_turns = 8) {
    starved_calls_ = 0;
    int quiet = 0;
    for (int guard = 0; guard < 1000000 && quiet < quiet_turns; ++guard) {
      TEvent e;
      getEvent(e);
      if (e.what == evNothing) {
        if (p_.screen.idle()) ++quiet;
        continue;
      }
      quiet = 0;
      handleEvent(e);
    }
    flushScreen();
  }

  std::vector<uint16_t> commands;
  bool record_only = false;
  int starved = 0;
  std::function<void()> onStarved;
  static constexpr int kStarvedLimit = 500;

 private:
  Platform& p_;
  int starved_calls_ = 0;
};

class AppTest : public ::testing::Test {
 protected:
  explicit AppTest(int w = 80, int h = 25) : platform(w, h) {
    chip.reset();
    app = std::make_unique<TestApp>(platform, chip);
    app->redraw();
    app->pump();
  }

  void keys(std::initializer_list<TKeyCode> ks, int quiet_turns = 8) {
    for (TKeyCode k : ks) platform.screen.pushKey(k);
    app->pump(quiet_turns);
  }
  void text(const std::string& t) { platform.screen.pushText(t); }
  void command(uint16_t c, int quiet_turns = 8) {
    TEvent e;
    e.what = evCommand;
    e.message.command = c;
    app->putEvent(e);
    app->pump(quiet_turns);
  }
  void code(uint16_t at, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) chip.code.data[at++] = b;
  }

  // The screen as the modal loop showed it when the input ran out.
  std::string modalScreen(const std::function<void()>& start) {
    std::string shot;
    app->onStarved = [&] {
      if (shot.empty()) shot = platform.screen.rows();
    };
    start();
    app->onStarved = nullptr;
    return shot;
  }

  // Command `c` with the keys typed into its dialog: the screen and the help
  // context as they were when the keys ran out (Esc then closes the dialog,
  // unless a key closed it before).
  std::string commandScreen(uint16_t c, std::initializer_list<TKeyCode> ks, uint16_t& help) {
    std::string shot;
    app->onStarved = [&] {
      if (shot.empty()) {
        shot = platform.screen.rows();
        help = app->helpCtx;
      }
    };
    for (TKeyCode k : ks) platform.screen.pushKey(k);
    command(c);
    app->onStarved = nullptr;
    return shot;
  }

  std::string raw(int y, int x, int n) { return platform.screen.rawRow(y).substr(size_t(x), size_t(n)); }
  std::string runStateText() { return std::string(app->run_state_view->text()); }
  std::string positionText() { return std::string(app->position_view->text()); }

  Platform platform;
  proc20051 chip;
  std::unique_ptr<TestApp> app;
};

}  // namespace korvan_app_test
