/*
 * Runs a whole program object on a simulated screen, input and clock, and checks its event loop,
 * modal views, layout and start-up. A test feeds keys, clicks or resizes to the screen, sets the
 * clock by hand and then calls getEvent, run or a modal call. Results are read from the returned
 * event, the views' bounds, or the counters of idle calls, polls, flushes and clock reads.
 * Simulated time stands still unless a test moves it, so intervals can be checked to the
 * millisecond. The desktop, menu bar and status line are reached through static members of
 * TProgram, so a test builds its program before using them.
 */
#include "tv/program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/tv/app_fixture.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/key_decoder.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"
#include "tv/window.h"

namespace tv {
namespace {

using test::AppFixture;

TEvent command(uint16_t c) {
  TEvent e;
  e.what = evCommand;
  e.message.command = c;
  return e;
}

TEST(ProgramEvents, QueuedEventsComeFirstThenInputThenIdle) {
  AppFixture f;
  f.screen.pushKey(kbF2);
  // Queued after the key was pushed and still expected first: the program's own queue goes ahead
  // of the input, whatever the order of arrival.
  f.app.putEvent(command(300));
  TEvent e;
  f.app.getEvent(e);
  EXPECT_EQ(e.what, evCommand);
  EXPECT_EQ(e.message.command, 300);
  f.app.getEvent(e);
  EXPECT_EQ(e.what, evKeyDown);
  EXPECT_EQ(e.keyDown.keyCode, kbF2);
  EXPECT_EQ(f.app.idleCalls, 0);
  f.app.getEvent(e);
  EXPECT_EQ(e.what, evNothing);
  EXPECT_EQ(f.app.idleCalls, 1);
}

TEST(ProgramEvents, AnEventQueuedByTheIdleWorkComesAtOnce) {
  AppFixture f;
  f.clock.now = 1000;
  bool queued = false;
  f.app.onIdle = [&] {
    // The flag lets the idle work queue one event and no more, so the 301 below can come only from
    // the idle call made inside this same getEvent.
    if (!queued) f.app.putEvent(command(301));
    queued = true;
  };
  TEvent e;
  f.app.getEvent(e);
  EXPECT_EQ(e.what, evCommand);
  EXPECT_EQ(e.message.command, 301);
  for (int polled : f.input.timeouts) EXPECT_EQ(polled, 0);  // no wait for input first
}

// U+00E9 is a letter, and what a terminal in 8-bit meta mode sends for Alt-i.
TEST(ProgramEvents, AnEightBitMetaCharacterIsTextInAnInputLineAndAltElsewhere) {
  AppFixture f;
  TEvent e;
  // The two bytes are U+00E9 in UTF-8. 0xE9 is 0x69, the letter i, with the top bit set, which is
  // why it can also be read as Alt-i. No input line exists yet, so the Alt reading wins.
  f.screen.pushText("\xc3\xa9");
  f.app.getEvent(e);
  EXPECT_EQ(e.keyDown.keyCode, kbAltI);
  EXPECT_EQ(e.keyDown.controlKeyState, kbAltShift);

  // With an input line in the window the same bytes must arrive as text. 0x82 is the place of that
  // letter in code page 437, and the zero high byte of the key code means there is no scan code.
  auto* w = new TWindow(TRect(0, 0, 30, 5), "w", 0);
  auto* line = new TInputLine(TRect(1, 1, 20, 2), 10);
  w->insert(line);
  f.app.deskTop->insert(w);
  f.screen.pushText("\xc3\xa9");
  f.app.getEvent(e);
  EXPECT_EQ(e.keyDown.keyCode, 0x0082);
  f.app.handleEvent(e);
  EXPECT_EQ(line->text(), "\x82");
}

// Esc, then a letter at a person's pace, is Alt with the letter where the
// Esc had nothing to do; after a second, or after an Esc that closed a
// dialog, the letter is a letter.
TEST(ProgramEvents, AnEscNothingTookMakesALetterWithinASecondAltLetter) {
  AppFixture f;
  TEvent e;
  auto type = [&](TKeyCode k, uint64_t at) {
    f.clock.now = at;
    f.screen.pushKey(k);
    f.app.getEvent(e);
    // Copied before handleEvent, which may clear the event. The handling cannot be left out,
    // because it decides whether anything took the Esc.
    const TKeyDownEvent got = e.keyDown;
    f.app.handleEvent(e);
    return got;
  };
  type(kbEsc, 1000);
  // 900 ms after the Esc, so the letter becomes Alt-X. That uses the Esc up: the next x, 100 ms
  // later, is plain again, with 0x78, the character x, in its low byte.
  TKeyDownEvent k = type(charKeyCode('x'), 1900);
  EXPECT_EQ(k.keyCode, kbAltX);
  EXPECT_EQ(k.controlKeyState, kbAltShift);
  EXPECT_EQ(type(charKeyCode('x'), 2000).keyCode, 0x2D78);  // once only

  type(kbEsc, 3000);
  // One millisecond past the limit, so the Esc no longer counts.
  EXPECT_EQ(type(charKeyCode('x'), 3000 + TProgram::kEscPrefixMs + 1).keyCode, 0x2D78);

  f.screen.pushKey(kbEsc);  // cancels the dialog
  EXPECT_EQ(f.app.executeDialog(new TDialog(TRect(0, 0, 20, 6), "D"), nullptr), cmCancel);
  // Only 100 ms have passed, well within the limit, but the dialog took this Esc to cancel itself,
  // so no Alt is made of it.
  EXPECT_EQ(type(charKeyCode('x'), f.clock.now + 100).keyCode, 0x2D78);
}

TEST(ProgramEvents, QuitEndsTheRunAndOtherCommandsDoNot) {
  AppFixture f;
  // This command is handled before cmQuit. Had it ended the run, endState would not be cmQuit.
  f.app.putEvent(command(300));
  f.app.putEvent(command(cmQuit));
  f.app.run();
  EXPECT_EQ(f.app.endState, cmQuit);
}

TEST(ProgramIdle, ABusyIdleLoopAsksTheInputOnlyWhenTimeHasPassed) {
  AppFixture f;
  f.app.busy = true;
  f.clock.now = 1000;
  TEvent e;
  f.app.getEvent(e);  // the first call looks at once
  const size_t polls = f.input.timeouts.size();
  const int reads = f.clock.reads;
  for (int i = 0; i < 10000; ++i) f.app.getEvent(e);
  EXPECT_EQ(f.input.timeouts.size(), polls);  // the time stood still
  // The clock may be read once in every kCallsPerClockRead calls. The one extra read allows for
  // the loop starting partway through such a stretch.
  EXPECT_LE(f.clock.reads - reads, 10000 / TProgram::kCallsPerClockRead + 1);
  EXPECT_EQ(f.app.idleCalls, 10001);

  f.screen.pushKey(kbF2);
  for (int i = 0; i < 1000; ++i) f.app.getEvent(e);
  // The pushed key is still waiting in the screen: with the time unchanged, a thousand busy calls
  // do not poll for it.
  EXPECT_FALSE(f.screen.idle());  // not asked yet
  f.clock.now += TProgram::kInputPollMs;
  bool got = false;
  // The loop notices the new time only at its next look at the clock, so the key may take up to a
  // full stretch of calls to arrive, plus the call that reads it.
  for (int i = 0; i <= TProgram::kCallsPerClockRead && !got; ++i) {
    f.app.getEvent(e);
    got = e.what == evKeyDown;
  }
  EXPECT_TRUE(got);
  for (int polled : f.input.timeouts) EXPECT_EQ(polled, 0);  // a busy loop never waits
}

// The turns between two looks at the clock only call idle; what the idle
// work queues still comes from the same call, and an idle whose work has
// run out has the loop wait at once.
TEST(ProgramIdle, TheTurnsBetweenTwoLooksEndWithTheIdleWork) {
  AppFixture f;
  f.app.busy = true;
  f.clock.now = 1000;
  TEvent e;
  // The first call looks at the clock; the others bring the loop into the stretch between two
  // looks, where the next call must find the queued command without reading the clock.
  for (int i = 0; i < 3; ++i) f.app.getEvent(e);
  const int reads = f.clock.reads;
  f.app.onIdle = [&] { f.app.putEvent(command(302)); };
  f.app.getEvent(e);
  EXPECT_EQ(e.what, evCommand);
  EXPECT_EQ(e.message.command, 302);
  EXPECT_EQ(f.clock.reads, reads);  // between two looks
  f.app.onIdle = nullptr;

  for (int i = 0; i < 3; ++i) f.app.getEvent(e);
  // Cleared so that the last timeout checked below belongs to the next getEvent and not to an
  // earlier poll.
  f.input.timeouts.clear();
  // The idle work runs out in the middle of a stretch. One idle call and a timeout above zero show
  // that the remaining turns are dropped and the loop waits within the same getEvent.
  f.app.onIdle = [&] {
    f.app.busy = false;
    f.app.idleDone();
  };
  const int calls = f.app.idleCalls;
  f.app.getEvent(e);
  EXPECT_EQ(f.app.idleCalls, calls + 1);
  ASSERT_FALSE(f.input.timeouts.empty());
  EXPECT_GT(f.input.timeouts.back(), 0);
}

TEST(ProgramIdle, WithNothingToDoItFlushesAndWaitsUntilTheNextSecond) {
  AppFixture f;
  f.clock.now = 61250;
  f.app.redraw();
  ASSERT_TRUE(f.app.screenDirty());
  const int flushes = f.screen.flushes;
  TEvent e;
  f.app.getEvent(e);
  EXPECT_EQ(e.what, evNothing);
  EXPECT_EQ(f.app.idleCalls, 1);
  ASSERT_FALSE(f.input.timeouts.empty());
  // From 61250 to the next whole second, 62000, is 750 ms.
  EXPECT_EQ(f.input.timeouts.back(), 750);
  EXPECT_GT(f.input.flushesAtPoll.back(), flushes);  // shown before the wait
  EXPECT_FALSE(f.app.screenDirty());
}

TEST(ProgramIdle, AWaitSoonAfterAFlushFirstWaitsOutTheFlushInterval) {
  AppFixture f;
  f.clock.now = 2000;
  TEvent e;
  f.app.getEvent(e);  // shows the screen at 2000, then waits
  ASSERT_EQ(f.screen.flushes, 1);
  f.clock.now = 2005;
  // Drawing makes the screen dirty again, 5 ms after the last flush, which is too soon to show it.
  TProgram::deskTop->drawView();
  f.input.timeouts.clear();
  f.input.flushesAtPoll.clear();
  f.app.getEvent(e);
  ASSERT_EQ(f.input.timeouts.size(), 2u);
  EXPECT_EQ(f.input.timeouts[0], int(TProgram::kFlushIntervalMs) - 5);  // input first
  EXPECT_EQ(f.input.flushesAtPoll[0], 1);
  // 3000 - 2005 = 995: the simulated wait before it did not move the clock, so the long wait is
  // still counted from 2005.
  EXPECT_EQ(f.input.timeouts[1], 995);  // then shown, and the long wait
  EXPECT_EQ(f.input.flushesAtPoll[1], 2);
}

TEST(ProgramIdle, ABusyLoopFlushesAtMostEverySixteenMilliseconds) {
  AppFixture f;
  f.app.busy = true;
  f.clock.now = 5000;
  f.app.onIdle = [&] { TProgram::deskTop->drawView(); };  // something changes each time
  TEvent e;
  // Many calls are needed because a busy loop reads the clock only now and then; a single call
  // after moving the time might not notice it.
  for (int i = 0; i < 2000; ++i) f.app.getEvent(e);
  const int first = f.screen.flushes;
  EXPECT_EQ(first, 1);
  // One millisecond short of the interval, so nothing may be shown yet; the next step of 1 reaches
  // it exactly and gives one more flush.
  f.clock.now += TProgram::kFlushIntervalMs - 1;
  for (int i = 0; i < 2000; ++i) f.app.getEvent(e);
  EXPECT_EQ(f.screen.flushes, first);
  f.clock.now += 1;
  for (int i = 0; i < 2000; ++i) f.app.getEvent(e);
  EXPECT_EQ(f.screen.flushes, first + 1);
}

TEST(ProgramIdle, GetEventCallsIdleAlsoInsideAModalDialog) {
  AppFixture f;
  class TModal : public TGroup {
   public:
    TModal() : TGroup(TRect(0, 0, 10, 5)) {}
    void handleEvent(TEvent& event) override {
      TGroup::handleEvent(event);
      if (event.what == evKeyDown) {
        endModal(cmOK);
        clearEvent(event);
      }
    }
  };
  f.app.busy = true;
  f.app.onIdle = [&] {
    if (f.app.idleCalls == 1000) f.screen.pushKey(kbEnter);
    // Time has to move here: a busy loop does not poll the input while the clock stands still, so
    // the Enter would never be read and the dialog would never end.
    f.clock.now += 1;
  };
  auto* dlg = new TModal;
  EXPECT_EQ(f.app.executeDialog(dlg, nullptr), cmOK);
  EXPECT_GE(f.app.idleCalls, 1000);
}

// A dialog-like group with a four-byte record; Enter gives cmOK, Esc cmCancel.
class TRecordDialog : public TGroup {
 public:
  TRecordDialog() : TGroup(TRect(0, 0, 10, 5)) {}
  // The size has to match the four bytes that getData and setData copy to and from value.
  size_t dataSize() override { return 4; }
  void getData(void* rec) override { std::memcpy(rec, &value, 4); }
  void setData(const void* rec) override { std::memcpy(&value, rec, 4); }
  void handleEvent(TEvent& event) override {
    TGroup::handleEvent(event);
    if (event.what == evKeyDown) {
      // Changing the value on each key shows whether the record was copied back: 41 becomes 42
      // with Enter, while after Esc the 43 inside the dialog must not reach the caller.
      value += 1;
      endModal(event.keyDown.keyCode == kbEnter ? cmOK : cmCancel);
      clearEvent(event);
    }
  }
  uint32_t value = 0;
};

TEST(ProgramDialog, ExecuteDialogFillsTheRecordAndReturnsItUnlessCancelled) {
  AppFixture f;
  uint32_t data = 41;
  f.screen.pushKey(kbEnter);
  EXPECT_EQ(f.app.executeDialog(new TRecordDialog, &data), cmOK);
  EXPECT_EQ(data, 42u);
  f.screen.pushKey(kbEsc);
  EXPECT_EQ(f.app.executeDialog(new TRecordDialog, &data), cmCancel);
  EXPECT_EQ(data, 42u);
}

TEST(ProgramScreen, NormalModeHasAtMost25RowsAndTheMoreLinesModeAll) {
  AppFixture f(100, 50);
  EXPECT_EQ(f.app.size, (TPoint{100, 25}));
  EXPECT_EQ(TView::shadowSize, (TPoint{2, 1}));
  // 23 rows fill the desktop of the 25-row mode, which loses one row each to the menu bar and the
  // status line. With 50 rows the desktop has 48, and the window must grow to match.
  auto* w = new TWindow(TRect(0, 0, 50, 23), "W", 1);
  TProgram::deskTop->insert(w);
  // The exclusive or flips the font bit and leaves the rest of the mode alone, so the same call
  // further down switches back.
  f.app.setScreenMode(uint16_t(TProgram::screenMode ^ smFont8x8));
  EXPECT_EQ(f.app.size, (TPoint{100, 50}));
  EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 100, 49));
  EXPECT_EQ(TView::shadowSize, (TPoint{1, 1}));
  EXPECT_EQ(f.screen.shown().height(), 50);
  EXPECT_EQ(w->getBounds(), TRect(0, 0, 50, 48));  // windows keep their share
  f.app.setScreenMode(uint16_t(TProgram::screenMode ^ smFont8x8));
  EXPECT_EQ(f.app.size, (TPoint{100, 25}));
  EXPECT_EQ(w->getBounds(), TRect(0, 0, 50, 23));
}

TEST(ProgramScreen, ResizingReLaysTheProgramDownToNothing) {
  AppFixture f;
  auto* w = new TWindow(TRect(10, 5, 50, 15), "W", 1);
  TProgram::deskTop->insert(w);
  for (TPoint s : {TPoint{60, 20}, TPoint{3, 2}, TPoint{1, 1}, TPoint{0, 0}, TPoint{80, 25}}) {
    f.screen.pushResize(s.x, s.y);
    f.pump();
    // The layout never goes below kMinLayoutRows, even on a smaller screen, while the shown screen
    // keeps its true size. The desktop gets the real rows less two, but not below zero: 20 rows
    // give 18, and 2 rows give 0.
    EXPECT_EQ(f.app.size, (TPoint{s.x, std::max(s.y, TProgram::kMinLayoutRows)}));
    EXPECT_EQ(f.screen.shown().size(), s);
    EXPECT_EQ(TProgram::deskTop->size.x, s.x);
    EXPECT_EQ(TProgram::deskTop->size.y, std::max(0, s.y - 2));
  }
  EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 80, 24));
  EXPECT_EQ(w->getBounds(), TRect(10, 5, 50, 15));  // back to its own bounds
  TView::destroy(w);
  f.show();
  EXPECT_EQ(f.screen.rawRow(23), std::string(80, '\xB1'));
}

TEST(ProgramScreen, ThePaletteFollowsTheDisplay) {
  struct Case {
    TColorMode mode;
    const uint8_t* palette;
  };
  for (const Case c : {Case{TColorMode::color, cpAppColor}, Case{TColorMode::blackWhite, cpAppBlackWhite},
                       Case{TColorMode::monochrome, cpAppMonochrome}}) {
    AppFixture f(20, 5, c.mode);
    f.show();
    EXPECT_EQ(f.screen.attrAt(0, 1), c.palette[0]);
  }
}

TEST(ProgramScreen, SuspendGivesTheScreenBackAndResumeRedrawsIt) {
  AppFixture f(20, 5);
  f.show();
  f.app.suspend();
  EXPECT_EQ(f.screen.suspends, 1);
  // Counted after suspend, so the increase can come only from resume, which has to show the screen
  // itself, as no getEvent follows.
  const int flushes = f.screen.flushes;
  f.app.resume();
  EXPECT_EQ(f.screen.resumes, 1);
  EXPECT_GT(f.screen.flushes, flushes);
  EXPECT_EQ(f.screen.rawRow(2), std::string(20, '\xB1'));
}

TEST(ProgramMouse, TwoQuickClicksOnATitleZoomTheWindow) {
  AppFixture f(40, 12);
  auto* w = new TWindow(TRect(2, 2, 20, 8), "W", 1);
  TProgram::deskTop->insert(w);
  f.clock.now = 1000;
  // The window starts at row 2 of the desktop, which itself starts at screen row 1, so its title
  // is on screen row 3. The clock does not move between the clicks, and zooming fills the 40 x 10
  // desktop.
  f.screen.pushClick({10, 3});
  f.screen.pushClick({10, 3});
  f.pump();
  EXPECT_EQ(w->getBounds(), TRect(0, 0, 40, 10));
}

// The factories run status line first, then menu bar, then desktop.
std::string factoryLog;
TStatusLine* noStatusLine(TRect) {
  factoryLog += 's';
  return nullptr;
}
TMenuBar* noMenuBar(TRect) {
  factoryLog += 'm';
  return nullptr;
}
TDeskTop* fullDeskTop(TRect r) {
  factoryLog += 'd';
  return new TDeskTop(r);
}

class TFactoryApp : public TProgram {
 public:
  // TProgInit is a virtual base, so the most derived class must hand it the factories. Virtual
  // bases are built first, so the factories are in place before TProgram's constructor runs.
  explicit TFactoryApp(TPlatform p) : TProgInit(&noStatusLine, &noMenuBar, &fullDeskTop), TProgram(p) {}
};

TEST(ProgramMouse, AHeldButtonRepeatsAfterTheDelayThenAtTheRepeatRate) {
  AppFixture f;
  f.clock.now = 1000;
  f.screen.pushMouse(evMouseDown, {5, 5}, mbLeftButton);
  TEvent e;
  f.app.getEvent(e);
  ASSERT_EQ(e.what, evMouseDown);
  auto autoAt = [&](uint64_t t) {
    f.clock.now = t;
    f.app.getEvent(e);
    return e.what == evMouseAuto;
  };
  // The first repeat is due a full delay after the press, and the following one is counted from
  // that repeat. Each limit is tried one millisecond early and then exactly on time.
  const uint64_t first = 1000 + TProgram::kAutoDelayMs;
  EXPECT_FALSE(autoAt(first - 1));
  EXPECT_TRUE(autoAt(first));
  EXPECT_EQ(e.mouse.where, (TPoint{5, 5}));
  EXPECT_FALSE(autoAt(first + 1));
  EXPECT_FALSE(autoAt(first + TProgram::kAutoRepeatMs - 1));
  EXPECT_TRUE(autoAt(first + TProgram::kAutoRepeatMs));
  f.screen.pushMouse(evMouseUp, {5, 5}, 0);
  f.app.getEvent(e);
  EXPECT_EQ(e.what, evMouseUp);
  // Long past several repeat times, yet nothing comes, because the release ended the repeating.
  EXPECT_FALSE(autoAt(first + 10 * TProgram::kAutoRepeatMs));
}

TEST(ProgramInit, TheFactoriesBuildTheParts) {
  test::Platform p(30, 10);
  // The log is a global that the factories append to, so letters from an earlier program have to
  // go first.
  factoryLog.clear();
  TFactoryApp app(p.platform());
  EXPECT_EQ(factoryLog, "smd");
  EXPECT_EQ(TProgram::application, &app);
  ASSERT_NE(TProgram::deskTop, nullptr);
  EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 0, 30, 10));
  EXPECT_EQ(TProgram::menuBar, nullptr);
  EXPECT_EQ(TProgram::statusLine, nullptr);
}

TStatusLine* helpStatusLine(TRect r) {
  // Keeps just the bottom row of the given area: row 9 on the 10-row screen used below.
  r.a.y = r.b.y - 1;
  return new TStatusLine(r, TStatusDef(0, 0xFFFF) + TStatusItem("~F1~ Help", kbF1, cmHelp));
}

class TStatusApp : public TApplication {
 public:
  explicit TStatusApp(TPlatform p) : TProgInit(&helpStatusLine, &noMenuBar, &TProgram::initDeskTop), TApplication(p) {}
};

TEST(ProgramInit, StatusLineKeysBecomeCommandsAlsoInsideModalViews) {
  test::Platform p(40, 10);
  TStatusApp app(p.platform());
  ASSERT_NE(TProgram::statusLine, nullptr);
  class TModal : public TGroup {
   public:
    TModal() : TGroup(TRect(0, 0, 10, 5)) {}
    void handleEvent(TEvent& event) override {
      TGroup::handleEvent(event);
      if (event.what == evCommand) {
        seen = event.message.command;
        endModal(cmOK);
        clearEvent(event);
      }
    }
    uint16_t seen = 0;
  };
  // On the stack, unlike the views made with new for executeDialog, so that seen can still be read
  // after execView returns.
  TModal dlg;
  p.screen.pushKey(kbF1);
  EXPECT_EQ(TProgram::deskTop->execView(&dlg), cmOK);
  EXPECT_EQ(dlg.seen, cmHelp);
  // The modal loop is over and no getEvent follows to show the screen, so it is flushed by hand
  // before the row is read.
  app.flushScreen();
  EXPECT_NE(p.screen.rowText(9).find("F1 Help"), std::string::npos);
}

}  // namespace
}  // namespace tv
