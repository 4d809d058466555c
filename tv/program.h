// TProgram: the top group. It owns the screen buffer, the event queue and
// the event loop, and holds the status line, the menu bar and the desktop,
// made by the factory functions given to TProgInit.
//
// Program-wide pointers (valid while the program exists):
//   TProgram::application  the one program
//   TProgram::deskTop      its desktop
//   TProgram::menuBar      its menu bar (may be null)
//   TProgram::statusLine   its status line (may be null)
//
// The event loop. getEvent answers, in this order: an event put with
// putEvent; an event of the input source; else evNothing after calling
// idle(). The input source is not asked on every call: the clock is read
// every kCallsPerClockRead calls and the input polled when kInputPollMs
// have passed (at once again after an event, so bursts come through
// together). While idleBusy() answers true, the turns between two reads of
// the clock are quiet: nothing queued, no button held, and getEvent only
// calls idle() (an idle whose work runs out says so with idleDone(), else
// the quiet turns go on until the next read). When idleBusy() answers false
// (no idle work wants to run again) getEvent flushes the screen and waits
// on the input source until the next whole second, so a stopped program
// uses next to no CPU and a clock field still changes every second.
//
// While a mouse button is held, getEvent gives evMouseAuto events at the
// last mouse position (after kAutoDelayMs, then every kAutoRepeatMs).
//
// A key-down event whose character may also be an 8-bit meta key (see
// TKeyDownEvent::metaChar) stays that character when an input line has the
// focus and becomes Alt with the key otherwise.
//
// An Esc that reaches the end of handleEvent untaken (no dialog, menu or
// other view had a use for it) makes a letter or digit that comes as the
// very next event, within kEscPrefixMs and outside an input line, Alt with
// that key.
//
// Key-down events, and mouse-down events on the status line, go to the
// status line first (also inside modal views), which turns its keys into
// commands.
//
// idle() updates the status line after every event and every
// kCallsPerClockRead calls, and broadcasts cmCommandSetChanged when the
// enabled commands changed.
//
// The screen buffer reaches the display at most every kFlushIntervalMs
// and always before a blocking wait.
//
// Screen modes: the low byte names the palette (smCO80 colour, smBW80
// black and white, smMono monochrome, chosen from the display); bit
// smFont8x8 (0x0100) uses all rows of the display, without it at most 25.
// setScreenMode also sets the window shadow (TView::shadowSize): 1 x 1
// with smFont8x8, else 2 x 1. A display resize re-lays the program by the
// views' grow modes, as setScreenMode does.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "tv/desktop.h"
#include "tv/group.h"
#include "tv/platform.h"

namespace tv {

class TMenuBar;
class TStatusLine;

// The display, the input source and the clock the program runs on: the
// terminal and the system clock, or the in-memory screen and a manual clock.
struct TPlatform {
  TDisplay& display;
  TInputSource& input;
  TClock& clock;
};

enum : uint16_t { smBW80 = 0x0002, smCO80 = 0x0003, smMono = 0x0007, smFont8x8 = 0x0100 };
enum : uint8_t { apColor = 0, apBlackWhite = 1, apMonochrome = 2 };

// The factories the program builds its parts with, chosen by the most
// derived class: status line first, then menu bar, then desktop. The
// default constructor makes no status line, no menu bar and the framework's
// desktop. Include the headers of the classes the factories return where
// TProgInit is constructed (the factories' results become TView pointers
// there).
class TProgInit {
 public:
  TProgInit();
  template <class S, class M, class D>
  TProgInit(S* (*cStatusLine)(TRect), M* (*cMenuBar)(TRect), D* (*cDeskTop)(TRect));

 protected:
  std::function<TView*(TRect)> createStatusLine;
  std::function<TView*(TRect)> createMenuBar;
  std::function<TView*(TRect)> createDeskTop;
};

class TProgram : public TGroup, public virtual TProgInit {
 public:
  explicit TProgram(TPlatform platform);
  ~TProgram() override;

  static constexpr int kCallsPerClockRead = 256;
  static constexpr uint64_t kInputPollMs = 5;
  static constexpr uint64_t kFlushIntervalMs = 16;
  static constexpr int kQueueSize = 32;
  static constexpr uint64_t kAutoDelayMs = 300;  // first evMouseAuto after a press
  static constexpr uint64_t kAutoRepeatMs = 50;  // then this often while held
  // The program lays out at least this many rows (menu bar and status
  // line), whatever the screen has, so that a tiny screen does not squeeze
  // the desktop below nothing and lose its place; the buffer has the
  // screen's real size and clips.
  static constexpr int kMinLayoutRows = 2;
  // After an Esc that nothing took, a letter within this time is Alt with
  // that letter: the Esc-then-letter fallback at a person's pace.
  static constexpr uint64_t kEscPrefixMs = 1000;

  virtual void run() {
    redraw();
    execute();
  }
  void getEvent(TEvent& event) override {
    if (quietTurns_ > 0) {
      // Between two looks at the clock, with nothing queued and no button
      // held, a turn is the idle call alone: inline, so that the getEvent
      // of a derived class pays one test for it.
      --quietTurns_;
      event.what = evNothing;
      idle();
      if (queueCount_ == 0 && quietTurns_ >= 0) return;
      endQuietTurns(event);
    } else {
      fullGetEvent(event);
    }
  }
  void putEvent(const TEvent& event) override;
  void handleEvent(TEvent& event) override;
  // The framework's own idle work, inline so that the idle of a derived
  // class pays a few tests for it between the looks.
  virtual void idle() {
    // The help context changes with events; between them a look now and
    // then catches what the idle work itself changed.
    if (--statusCountdown_ <= 0 || commandSetChanged) idleWork();
  }
  virtual bool idleBusy() { return false; }
  // Called by an idle whose work has just run out (idleBusy() now false):
  // the loop waits for input at once instead of turning on until its next
  // look at the clock.
  void idleDone() { quietTurns_ = -1; }
  TPalette getPalette() const override;  // by appPalette
  // Takes the new mode, sizes the screen and re-lays the program.
  virtual void setScreenMode(uint16_t mode);
  virtual void suspend();
  virtual void resume();
  virtual void outOfMemory() {}
  // Checks a new view: null or invalid ones are destroyed; answers it or null.
  TView* validView(TView* p);
  // Inserts a window into the desktop when valid; answers it or null.
  TView* insertWindow(TView* window);
  // Runs a dialog modally on the desktop with the data record (may be
  // null), copies the record back unless cancelled, destroys the dialog and
  // answers the ending command (cmCancel for an invalid dialog).
  uint16_t executeDialog(TView* dialog, void* data);

  // Sends the screen buffer to the display now (with the cursor).
  void flushScreen();
  // As flushScreen, when the buffer or the cursor changed since.
  void showScreen();
  TScreenBuffer& screen() { return buffer_; }
  TDisplay& display() { return platform_.display; }
  TInputSource& input() { return platform_.input; }
  TClock& clock() { return platform_.clock; }
  bool screenDirty() const { return dirty_; }
  TScreenBuffer* screenBufferForWrite() override {
    dirty_ = true;
    return &buffer_;
  }

  static TProgram* application;
  static TDeskTop* deskTop;
  static TMenuBar* menuBar;
  static TStatusLine* statusLine;
  static uint8_t appPalette;
  static uint16_t screenMode;

  static TDeskTop* initDeskTop(TRect r);

 protected:
  TPoint initScreen();  // palette, shadow and buffer from the mode and display; the size

 private:
  void fullGetEvent(TEvent& event);  // getEvent but for the quiet turn
  // After a quiet turn's idle that queued an event or has no work left.
  void endQuietTurns(TEvent& event);
  void finishEvent(TEvent& event);  // what every event goes through before it is answered
  void fetchEvent(TEvent& event);
  void afterIdle(TEvent& event);  // a queued event, or the wait when idle has no work
  void idleWork();
  bool mouseAuto(TEvent& event);
  bool takeQueued(TEvent& event);  // the oldest queued event, if any
  bool pollInput(TEvent& event, int timeoutMs);
  void screenResized();
  void maybeFlush(uint64_t now);
  void findCursor(TPoint& where, TCursorShape& shape);
  TView* focusedView();  // the end of the focus chain
  void cook(TEvent& event);

  TPlatform platform_;
  TScreenBuffer buffer_;
  bool dirty_ = true;
  std::array<TEvent, kQueueSize> queue_{};
  int queueHead_ = 0;
  int queueCount_ = 0;
  int clockCountdown_ = 1;
  // Turns left in which getEvent only calls idle (see fetchEvent).
  int quietTurns_ = 0;
  bool pollNow_ = true;
  uint64_t lastPollMs_ = 0;
  uint64_t lastFlushMs_ = 0;
  uint64_t lastClickMs_ = 0;
  TPoint lastClickWhere_{-1, -1};
  uint8_t lastClickButtons_ = 0;
  TPoint shownCursor_{-1, -1};
  TCursorShape shownShape_ = TCursorShape::hidden;
  bool held_ = false;
  TMouseEvent lastMouse_;
  uint64_t nextAutoMs_ = 0;
  TView* statusLineView_ = nullptr;
  int statusCountdown_ = 0;  // idle calls to the next status-line update
  TView* menuBarView_ = nullptr;
  bool escPrefix_ = false;
  uint64_t escPrefixUntil_ = 0;

  friend class TProgInit;
};

template <class S, class M, class D>
TProgInit::TProgInit(S* (*cStatusLine)(TRect), M* (*cMenuBar)(TRect), D* (*cDeskTop)(TRect))
    : createStatusLine([cStatusLine](TRect r) -> TView* {
        S* s = cStatusLine ? cStatusLine(r) : nullptr;
        TProgram::statusLine = s;
        return s;
      }),
      createMenuBar([cMenuBar](TRect r) -> TView* {
        M* m = cMenuBar ? cMenuBar(r) : nullptr;
        TProgram::menuBar = m;
        return m;
      }),
      createDeskTop([cDeskTop](TRect r) -> TView* {
        D* d = cDeskTop ? cDeskTop(r) : nullptr;
        TProgram::deskTop = d;
        return d;
      }) {}

}  // namespace tv
