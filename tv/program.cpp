#include "tv/program.h"

#include <algorithm>
#include <cctype>

#include "tv/input_line.h"
#include "tv/key_decoder.h"
#include "tv/window.h"
#include "tv/status_line.h"

namespace tv {

TProgram* TProgram::application = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
TStatusLine* TProgram::statusLine = nullptr;
uint8_t TProgram::appPalette = apColor;
uint16_t TProgram::screenMode = smCO80;

// Only the desktop factory is set; the other two stay empty functions, which the TProgram
// constructor tests before calling.
TProgInit::TProgInit()
    : createDeskTop([](TRect r) -> TView* {
        TDeskTop* d = TProgram::initDeskTop(r);
        TProgram::deskTop = d;
        return d;
      }) {}

// Leaves the top and bottom rows free: 25 rows give the desktop rows 1 to 23. Two rows leave it
// empty, and the clamp stops a shorter r from turning inside out.
TDeskTop* TProgram::initDeskTop(TRect r) {
  r.a.y += 1;
  r.b.y -= 1;
  if (r.b.y < r.a.y) r.b.y = r.a.y;
  return new TDeskTop(r);
}

namespace {

uint16_t modeOfDisplay(TColorMode m) {
  switch (m) {
    case TColorMode::blackWhite: return smBW80;
    case TColorMode::monochrome: return smMono;
    default: return smCO80;
  }
}

}  // namespace

TProgram::TProgram(TPlatform platform) : TGroup(TRect(0, 0, 0, 0)), platform_(platform) {
  application = this;
  deskTop = nullptr;
  menuBar = nullptr;
  statusLine = nullptr;
  setDeferredDeletes(true);
  // initScreen reads screenMode for the palette, row limit and shadow, so the mode is set first.
  screenMode = modeOfDisplay(platform_.display.colorMode());
  const TPoint s = initScreen();
  setBounds(TRect(0, 0, s.x, std::max(s.y, kMinLayoutRows)));
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;

  TCommandSet all;
  all.enableAll();
  setCommands(all);
  TCommandSet wc;
  for (uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) wc.enable(c);
  disableCommands(wc);

  const TRect r = getExtent();
  if (createStatusLine) statusLineView_ = createStatusLine(r);
  if (statusLineView_) insert(statusLineView_);
  if (createMenuBar) menuBarView_ = createMenuBar(r);
  if (menuBarView_) insert(menuBarView_);
  TView* d = createDeskTop ? createDeskTop(r) : nullptr;
  if (d) insert(d);
}

TProgram::~TProgram() {
  // Deferred deletions are carried out before the parts go, and again after the loop for those
  // added meanwhile, before deferring is turned off.
  collectGarbage();
  // The parts go with the group; the program-wide pointers go first.
  deskTop = nullptr;
  menuBar = nullptr;
  statusLine = nullptr;
  while (TView* v = first()) {
    remove(v);
    delete v;
  }
  collectGarbage();
  setDeferredDeletes(false);
  if (application == this) application = nullptr;
}

TPoint TProgram::initScreen() {
  const TPoint ds = platform_.display.size();
  const int w = std::max(ds.x, 0);
  int h = std::max(ds.y, 0);
  if (!(screenMode & smFont8x8)) h = std::min(h, 25);
  switch (screenMode & 0xFF) {
    case smMono: appPalette = apMonochrome; break;
    case smBW80: appPalette = apBlackWhite; break;
    default: appPalette = apColor; break;
  }
  shadowSize = (screenMode & smFont8x8) ? TPoint{1, 1} : TPoint{2, 1};
  buffer_.resize(w, h);
  dirty_ = true;
  return {w, h};
}

void TProgram::setScreenMode(uint16_t mode) {
  screenMode = mode;
  const TPoint s = initScreen();
  // The buffer already has its new size here, so views redrawn by the change meet the right grid.
  // The layout may be taller than the buffer: a 1-row screen still lays out 2.
  changeBounds(TRect(0, 0, s.x, std::max(s.y, kMinLayoutRows)));
  redraw();
  flushScreen();
}

void TProgram::screenResized() { setScreenMode(screenMode); }

TPalette TProgram::getPalette() const {
  switch (appPalette) {
    case apBlackWhite: return TPalette(cpAppBlackWhite);
    case apMonochrome: return TPalette(cpAppMonochrome);
    default: return TPalette(cpAppColor);
  }
}

void TProgram::putEvent(const TEvent& event) {
  if (queueCount_ == kQueueSize) return;  // a full queue drops the newest
  // A ring: with the head at 30 and 5 events waiting, the next goes to slot 35 % 32 = 3.
  queue_[size_t((queueHead_ + queueCount_) % kQueueSize)] = event;
  ++queueCount_;
}

void TProgram::cook(TEvent& event) {
  if (event.what != evMouseDown) return;
  const uint64_t now = platform_.clock.monotonicMs();
  if (now - lastClickMs_ <= 400 && event.mouse.where == lastClickWhere_ && event.mouse.buttons == lastClickButtons_) {
    event.mouse.eventFlags |= meDoubleClick;
    lastClickWhere_ = {-1, -1};  // a third click starts anew
  } else {
    lastClickWhere_ = event.mouse.where;
  }
  lastClickMs_ = now;
  lastClickButtons_ = event.mouse.buttons;
}

bool TProgram::pollInput(TEvent& event, int timeoutMs) {
  if (!platform_.input.poll(event, timeoutMs)) return false;
  if (event.what == evScreenResized) {
    screenResized();
    event.what = evNothing;
  } else {
    cook(event);
    if (event.what == evKeyDown) held_ = false;  // the release got lost: no more repeats
    if (event.what & (evMouseDown | evMouseUp | evMouseMove)) {
      // While a button is held, evMouseAuto repeats the last position.
      held_ = event.what != evMouseUp && event.mouse.buttons != 0;
      lastMouse_ = event.mouse;
      if (event.what == evMouseDown) nextAutoMs_ = platform_.clock.monotonicMs() + kAutoDelayMs;
    }
  }
  return true;
}

bool TProgram::takeQueued(TEvent& event) {
  if (!queueCount_) return false;
  event = queue_[size_t(queueHead_)];
  queueHead_ = (queueHead_ + 1) % kQueueSize;
  --queueCount_;
  return true;
}

bool TProgram::mouseAuto(TEvent& event) {
  if (!held_) return false;
  const uint64_t now = platform_.clock.monotonicMs();
  if (now < nextAutoMs_) return false;
  // Counted from now, not from the missed time, so a slow loop gets one repeat and not a burst.
  nextAutoMs_ = now + kAutoRepeatMs;
  event.what = evMouseAuto;
  event.mouse = lastMouse_;
  // Without this a held double click would repeat its meDoubleClick flag.
  event.mouse.eventFlags = 0;
  return true;
}

void TProgram::maybeFlush(uint64_t now) {
  if (now - lastFlushMs_ >= kFlushIntervalMs) showScreen();
}

void TProgram::fullGetEvent(TEvent& event) {
  // Events fetched by hand, outside every modal loop (tests do), still see
  // destroyed views go.
  if (currentLoopDepth() == 0) collectGarbage(0);
  fetchEvent(event);
  finishEvent(event);
}

void TProgram::endQuietTurns(TEvent& event) {
  quietTurns_ = 0;
  afterIdle(event);
  finishEvent(event);
}

void TProgram::finishEvent(TEvent& event) {
  if (event.what == evNothing) return;
  statusCountdown_ = 0;  // the help context may change with the event
  // A character that may be an 8-bit meta key is text where text is typed
  // and Alt with its key everywhere else.
  if (event.what == evKeyDown && event.keyDown.metaChar != 0 && !dynamic_cast<TInputLine*>(focusedView()))
    event.keyDown = altKeyOf(event.keyDown.metaChar);
  if (escPrefix_) {
    // Only the very next event, and only a letter or digit typed outside
    // an input line.
    escPrefix_ = false;
    const uint8_t ch = event.keyDown.charCode();
    if (event.what == evKeyDown && event.keyDown.controlKeyState == 0 && std::isalnum(ch) && ch < 0x80 &&
        platform_.clock.monotonicMs() <= escPrefixUntil_ && !dynamic_cast<TInputLine*>(focusedView()))
      event.keyDown = altKeyOf(ch);
  }
  // Keys and clicks on the status line become its commands here, so they
  // work inside modal views too.
  if (statusLineView_ &&
      (event.what == evKeyDown || (event.what == evMouseDown && viewAt(event.mouse.where) == statusLineView_)))
    statusLineView_->handleEvent(event);
}

void TProgram::fetchEvent(TEvent& event) {
  if (takeQueued(event)) return;
  if (pollNow_ || --clockCountdown_ <= 0) {
    clockCountdown_ = kCallsPerClockRead;
    const uint64_t now = platform_.clock.monotonicMs();
    maybeFlush(now);
    if (pollNow_ || now - lastPollMs_ >= kInputPollMs) {
      lastPollMs_ = now;
      if (pollInput(event, 0)) {
        pollNow_ = true;
        return;
      }
      pollNow_ = false;
    }
  }
  if (mouseAuto(event)) return;
  event.what = evNothing;
  idle();
  afterIdle(event);
  // The turns until the next look at the clock need nothing but idle.
  if (event.what == evNothing && !held_ && !pollNow_ && idleBusy()) {
    quietTurns_ = clockCountdown_ - 1;
    clockCountdown_ = 1;
  }
}

void TProgram::afterIdle(TEvent& event) {
  // The idle work may have queued an event (a report after a stop): it is
  // taken now, not after the wait for input.
  if (takeQueued(event)) return;
  if (!idleBusy()) {
    uint64_t now = platform_.clock.monotonicMs();
    if (dirty_ && now - lastFlushMs_ < kFlushIntervalMs) {
      // Shown a moment ago: input that comes within the interval is taken
      // first, so a fast stream of events is still shown at the capped rate.
      if (pollInput(event, int(kFlushIntervalMs - (now - lastFlushMs_)))) {
        pollNow_ = true;
        lastPollMs_ = platform_.clock.monotonicMs();
        return;
      }
    }
    showScreen();
    now = platform_.clock.monotonicMs();
    int timeout = int(1000 - now % 1000);
    if (held_) timeout = int(std::min<uint64_t>(uint64_t(timeout), nextAutoMs_ > now ? nextAutoMs_ - now : 0));
    if (pollInput(event, timeout))
      pollNow_ = true;
    else
      event.what = evNothing;
    lastPollMs_ = platform_.clock.monotonicMs();
  }
}

void TProgram::idleWork() {
  if (statusCountdown_ <= 0) {
    statusCountdown_ = kCallsPerClockRead;
    if (statusLine) statusLine->update();
  }
  if (commandSetChanged) {
    commandSetChanged = false;
    message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

void TProgram::handleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    const TKeyCode k = event.keyDown.keyCode;
    if (k >= kbAlt1 && k <= kbAlt9) {
      const intptr_t n = (k - kbAlt1) / 0x100 + 1;
      if (message(deskTop, evBroadcast, cmSelectWindowNum, reinterpret_cast<void*>(n))) clearEvent(event);
    }
  }
  TGroup::handleEvent(event);
  if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc && event.keyDown.controlKeyState == 0) {
    escPrefix_ = true;
    escPrefixUntil_ = platform_.clock.monotonicMs() + kEscPrefixMs;
  }
  if (event.what == evCommand && event.message.command == cmQuit) {
    endModal(cmQuit);
    clearEvent(event);
  }
}

TView* TProgram::focusedView() {
  TView* v = this;
  while (auto* g = dynamic_cast<TGroup*>(v)) {
    if (!g->current) break;
    v = g->current;
  }
  return v;
}

void TProgram::findCursor(TPoint& where, TCursorShape& shape) {
  // The cursor belongs to the focused view at the end of the focus chain.
  TView* v = focusedView();
  where = {0, 0};
  shape = TCursorShape::hidden;
  if (v != this && (v->state & sfFocused) && v->cursorVisibleOnScreen(where))
    shape = (v->state & sfCursorIns) ? TCursorShape::block : TCursorShape::underline;
  else
    where = {0, 0};
}

void TProgram::flushScreen() {
  // Stored as the shown cursor, so that showScreen can flush for a cursor move alone.
  findCursor(shownCursor_, shownShape_);
  platform_.display.setCursor(shownCursor_, shownShape_);
  platform_.display.flush(buffer_);
  dirty_ = false;
  lastFlushMs_ = platform_.clock.monotonicMs();
}

void TProgram::showScreen() {
  TPoint where;
  TCursorShape shape;
  findCursor(where, shape);
  if (dirty_ || where != shownCursor_ || shape != shownShape_) flushScreen();
}

void TProgram::suspend() { platform_.display.suspend(); }

void TProgram::resume() {
  platform_.display.resume();
  // The display may have another size by now, so buffer, layout and contents are all renewed
  // before the flush.
  setScreenMode(screenMode);
}

// Takes charge of p: an invalid view is destroyed, so the caller must go on with the answer and
// not with p.
TView* TProgram::validView(TView* p) {
  if (!p) return nullptr;
  if (!p->valid(cmValid)) {
    destroy(p);
    return nullptr;
  }
  return p;
}

TView* TProgram::insertWindow(TView* window) {
  if (!validView(window) || !deskTop) return nullptr;
  deskTop->insert(window);
  return window;
}

uint16_t TProgram::executeDialog(TView* dialog, void* data) {
  if (!validView(dialog) || !deskTop) return cmCancel;
  if (data) dialog->setData(data);
  const uint16_t c = deskTop->execView(dialog);
  // Read before destroy, while the dialog still exists. Any ending command but cmCancel copies the
  // record back, cmNo included.
  if (c != cmCancel && data) dialog->getData(data);
  destroy(dialog);
  return c;
}

}  // namespace tv
