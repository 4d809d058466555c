// The simulator's dialogs on the in-memory screen: a plain application with a
// desktop over a freshly reset chip. Modal dialogs run on the keys pushed
// before them; when the keys run out inside a modal loop the screen can be
// looked at (onStarved) before Esc keys unwind it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "chip/proc20051.h"
#include "tv/application.h"
#include "tv/memory_screen.h"

namespace korvan_views_test {

class StarvingApp : public tv::TApplication {
 public:
  StarvingApp(tv::TMemoryScreen& s, tv::TManualClock& c) : tv::TApplication(tv::TPlatform{s, s, c}), screen_(s) {}

  void idle() override {
    tv::TApplication::idle();
    if (!screen_.idle()) {
      starved_calls_ = 0;
      return;
    }
    if (++starved_calls_ == kStarvedLimit) {
      ++starved;
      if (onStarved) {
        flushScreen();
        onStarved();
        onStarved = nullptr;
      }
      for (int i = 0; i < 4; ++i) screen_.pushKey(tv::kbEsc);
      starved_calls_ = 0;
    }
  }

  int starved = 0;
  std::function<void()> onStarved;
  static constexpr int kStarvedLimit = 50;

 private:
  tv::TMemoryScreen& screen_;
  int starved_calls_ = 0;
};

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    chip.reset();
    app.redraw();
  }

  void keys(std::initializer_list<tv::TKeyCode> ks) {
    for (tv::TKeyCode k : ks) screen.pushKey(k);
  }
  void text(const std::string& t) { screen.pushText(t); }
  // Shows what is drawn now.
  std::string shot() {
    app.flushScreen();
    return screen.rows();
  }
  std::string row(int y) { return screen.rowText(y); }
  // Runs a modal view until the keys run out and answers the screen rows as
  // they were then; Esc keys unwind it afterwards.
  std::vector<std::string> modalRows(const std::function<void()>& start) {
    std::vector<std::string> rows;
    app.onStarved = [&] {
      for (int y = 0; y < screen.size().y; ++y) rows.push_back(screen.rowText(y));
    };
    start();
    tv::TEvent left;
    while (screen.poll(left, 0)) {
    }
    return rows;
  }

  // The chip outlives the program, whose views may still draw while it
  // takes them down.
  proc20051 chip;
  tv::TMemoryScreen screen{80, 25};
  tv::TManualClock clock;
  StarvingApp app{screen, clock};
};

}  // namespace korvan_views_test
