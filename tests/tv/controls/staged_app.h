// A test application whose modal loops run a list of stages: each time
// the input runs out, the next stage looks at the screen and gives the
// next input. When the stages are used up, Esc unwinds.
#pragma once

#include <functional>
#include <vector>

#include "test_app.h"

namespace tv::test {

class TStagedApp : public TTestApp {
 public:
  TStagedApp(TMemoryScreen& s, TManualClock& c) : TTestApp(s, c), screen_(s), clock_(c) {}
  void idle() override {
    TApplication::idle();
    clock_.advance(10);
    if (!screen_.idle()) {
      quiet_ = 0;
      return;
    }
    if (++quiet_ < kStarvedLimit) return;
    quiet_ = 0;
    flushScreen();
    if (next < stages.size()) {
      stages[next++]();
      if (!screen_.idle()) return;
    }
    ++starved;
    screen_.pushKey(kbEsc);
  }
  std::vector<std::function<void()>> stages;
  size_t next = 0;

 private:
  TMemoryScreen& screen_;
  TManualClock& clock_;
  int quiet_ = 0;
};

}  // namespace tv::test
