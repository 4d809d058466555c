// A small application on the in-memory screen for the controls' tests: a
// menu bar, a status line and a desktop as the real program has them, an
// event pump, and a record of the commands that reached the application.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tv/application.h"
#include "tv/commands.h"
#include "tv/memory_screen.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

namespace tv::test {

enum : uint16_t {
  cmAbout = 110,
  cmHexFile = 120,
  cmInputFile = 122,
  cmExit = 129,
  cmProcStatus = 150,
  cmTrace = 162,
  cmAlpha = 301,
  cmBeta = 302,
  cmOther = 303,
  cmNew = 304,
};

inline TMenuBar* testMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  return new TMenuBar(
      r, TSubMenu("~\xF0~", kbAltSpace, 2) + TMenuItem("~A~bout", cmAbout, kbNoKey, 3) +
             TSubMenu("~F~iles", kbAltF, 9) + TMenuItem("Select ~H~ex file", cmHexFile, kbCtrlF3, 10, "Ctrl-F3") +
             TMenuItem("Select ~I~nput file", cmInputFile, kbNoKey, 1) + newLine() +
             TMenuItem("e~X~it", cmExit, kbAltX, 17, "Alt-X") + TSubMenu("~W~indows", kbAltW, 70) +
             TMenuItem("~N~ew", cmNew, kbF5, 72, "F5") +
             TMenuItem(
                 "~O~ptions", kbNoKey,
                 menuOf(TMenuItem("~A~lpha", cmAlpha, kbNoKey), TMenuItem("~B~eta", cmBeta, kbAltF9, 0, "Alt-F9")), 5) +
             TMenuItem("Ot~h~er", cmOther, kbNoKey));
}

inline TStatusLine* testStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  return new TStatusLine(r, TStatusDef(0, 99) + TStatusItem("", kbF10, cmMenu) +
                                TStatusItem("~F1~ Help", kbF1, cmHelp) + TStatusItem("~Alt-X~ Exit", kbAltX, cmExit) +
                                TStatusItem("~F7~ Trace", kbF7, cmTrace) + TStatusItem("", kbAltP, cmProcStatus) +
                                TStatusDef(100, 0xFFFF) + TStatusItem("~F8~ Other", kbF8, cmOther));
}

class TTestApp : public TApplication {
 public:
  explicit TTestApp(TMemoryScreen& s, TManualClock& c)
      : TProgInit(&testStatusLine, &testMenuBar, &TProgram::initDeskTop),
        TApplication(TPlatform{s, s, c}),
        screen_(s),
        clock_(c) {}

  void handleEvent(TEvent& event) override {
    TApplication::handleEvent(event);
    if (event.what == evCommand) {
      commands.push_back(event.message.command);
      clearEvent(event);
    }
  }

  // Time passes while idle. When the test's input has run out inside a
  // modal loop, onStarved may look at the screen, then Esc keys unwind it.
  void idle() override {
    TApplication::idle();
    clock_.advance(10);
    if (!screen_.idle()) {
      starvedCalls_ = 0;
      return;
    }
    if (++starvedCalls_ == kStarvedLimit) {
      ++starved;
      if (onStarved) {
        flushScreen();
        onStarved();
      }
      screen_.pushKey(kbEsc);
      starvedCalls_ = 0;
    }
  }

  // Handles events until the input is used up and the queue is empty.
  void pump() {
    starvedCalls_ = 0;
    int quiet = 0;
    for (int guard = 0; guard < 100000 && quiet < 20; ++guard) {
      TEvent e;
      getEvent(e);
      if (e.what == evNothing) {
        if (screen_.idle()) ++quiet;
        continue;
      }
      quiet = 0;
      handleEvent(e);
    }
    flushScreen();
  }

  std::vector<uint16_t> commands;
  int starved = 0;
  std::function<void()> onStarved;
  static constexpr int kStarvedLimit = 50;

 private:
  TMemoryScreen& screen_;
  TManualClock& clock_;
  int starvedCalls_ = 0;
};

// Row y of the screen as text.
inline std::string row(const TMemoryScreen& s, int y) { return s.rowText(y); }

}  // namespace tv::test
