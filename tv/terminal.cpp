#include "tv/terminal.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>
#undef bell  // term.h names every capability as a macro

#include "tv/terminal_cells.h"
#include "tv/terminal_restore.h"

namespace tv {

namespace {

TTerminal* g_open = nullptr;

// With focus reports: a button held while the focus goes elsewhere loses its
// release, and the focus-out ends it instead.
constexpr const char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?1004h";
constexpr const char kMouseOff[] = "\x1b[?1004l\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// xterm's metaSendsEscape, saved first and put back on the way out: Alt+key
// then arrives as Esc and the key whatever the user's eightBitInput is.
constexpr const char kMetaEscOn[] = "\x1b[?1036s\x1b[?1036h";
constexpr const char kMetaEscOff[] = "\x1b[?1036r";

// A terminfo string capability, empty when the terminal has none.
std::string capability(const char* name) {
  const char* s = tigetstr(name);
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability.
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

}  // namespace

std::unique_ptr<TTerminal> TTerminal::open(std::string* error, const TTerminalOptions& options) {
  if (g_open) {
    if (error) *error = "a terminal is already open";
    return nullptr;
  }
  std::unique_ptr<TTerminal> t(new TTerminal);
  // On failure the destructor runs shutdown(), which closes /dev/tty if init() had opened it.
  if (!t->init(options, error)) return nullptr;
  return t;
}

bool TTerminal::init(const TTerminalOptions& o, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  inFd_ = o.inFd;
  outFd_ = o.outFd;
  clock_ = o.clock ? o.clock : &systemClock_;
  if (!::isatty(inFd_) || !::isatty(outFd_)) {
    // Redirected standard streams: the controlling terminal is still ours.
    const int tty = o.useControllingTty ? ::open("/dev/tty", O_RDWR | O_CLOEXEC) : -1;
    if (tty < 0) return fail("not running on a terminal");
    inFd_ = outFd_ = ownedFd_ = tty;
  }

  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");  // numbers keep their decimal point
  const char* codeset = nl_langinfo(CODESET);
  utf8_ = codeset && std::strcmp(codeset, "UTF-8") == 0;

  termios saved{};
  if (::tcgetattr(inFd_, &saved) != 0) return fail("cannot read the terminal modes");
  // Our handlers go in first so that the terminal library keeps out of
  // the fatal signals and the window-size signal.
  terminalRestoreInstall(inFd_, outFd_, saved);

  const int outCopy = ::dup(outFd_);
  const int inCopy = ::dup(inFd_);
  outFile_ = outCopy >= 0 ? ::fdopen(outCopy, "w") : nullptr;
  inFile_ = inCopy >= 0 ? ::fdopen(inCopy, "r") : nullptr;
  if (!outFile_ || !inFile_) {
    if (outFile_)
      std::fclose(outFile_);
    else if (outCopy >= 0)
      ::close(outCopy);
    if (inFile_)
      std::fclose(inFile_);
    else if (inCopy >= 0)
      ::close(inCopy);
    outFile_ = inFile_ = nullptr;
    terminalRestoreUninstall();
    return fail("cannot open the terminal");
  }
  use_tioctl(TRUE);  // the tty's own size wins over LINES and COLUMNS
  const char* term = o.term ? o.term : std::getenv("TERM");
  if (!term || !*term) term = "xterm";
  // Ask the terminal database first: a failed newterm leaves memory
  // behind and may print to the screen.
  int found = 0;
  const bool known = setupterm(term, outFd_, &found) == OK;
  std::string unusable;
  if (known) {
    // A full screen needs cursor addressing and a size (TERM=dumb has neither).
    winsize ws{};
    const bool ttySize = ::ioctl(outFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0;
    if (capability("cup").empty())
      unusable = std::string("terminal type ") + term + " cannot place the cursor";
    else if (!ttySize && (tigetnum("lines") <= 0 || tigetnum("cols") <= 0))
      unusable = std::string("terminal type ") + term + " has no screen size";
    del_curterm(cur_term);  // newterm loads its own
  }
  screen_ = known && unusable.empty() ? newterm(term, outFile_, inFile_) : nullptr;
  if (!screen_) {
    std::fclose(outFile_);
    std::fclose(inFile_);
    outFile_ = inFile_ = nullptr;
    terminalRestoreUninstall();
    if (!unusable.empty()) {
      if (error) *error = unusable;
      return false;
    }
    return fail("unknown terminal type (TERM)");
  }
  set_term(screen_);
  g_open = this;
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // we decode the bytes ourselves
  // No meta(): it would switch xterm to 8-bit meta characters, which
  // collide with typed text (Alt-X would come as the letter o-slash).
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  typeahead(-1);  // never cut an update short because a key is waiting
  curs_set(0);
  suspendKey();

  initColors();
  initGlyphs();
  decoder_.setEscDelay(TKeyDecoder::escDelayFromEnvironment());
  decoder_.setUtf8(utf8_);
  addTerminfoKeys();
  queryWindowSize();

  const std::string term0 = term;
  cursorEscapes_ = !capability("Ss").empty() || term0.rfind("xterm", 0) == 0 || term0.rfind("tmux", 0) == 0 ||
                   term0.rfind("screen", 0) == 0 || term0.rfind("rxvt", 0) == 0;
  xtermModes_ = term0.rfind("xterm", 0) == 0;
  std::string reset = kMouseOff;
  if (xtermModes_) reset += kMetaEscOff;
  if (cursorEscapes_) reset += "\x1b[0 q";
  reset += capability("sgr0") + capability("cnorm") + capability("rmcup");
  terminalRestoreSequence(reset);

  refresh();  // the terminal library's set-up (alternate screen) goes out first
  programModes(true);
  terminalRestoreActive(true);
  return true;
}

TTerminal::~TTerminal() { shutdown(); }

void TTerminal::shutdown() {
  if (closed_) return;
  closed_ = true;
  if (screen_) {
    if (!suspended_) {
      terminalRestoreActive(false);
      programModes(false);
      if (cursorEscapes_ && sentShapeValid_) writeRaw("\x1b[0 q");
      curs_set(1);
      endwin();
    }
    delscreen(screen_);
    screen_ = nullptr;
    std::fclose(outFile_);
    std::fclose(inFile_);
    outFile_ = inFile_ = nullptr;
    terminalRestoreUninstall();
  }
  if (ownedFd_ >= 0) ::close(ownedFd_);
  ownedFd_ = -1;
  if (g_open == this) g_open = nullptr;
}

void terminalRestoreNow() {
  if (g_open) g_open->shutdown();
}

void TTerminal::writeRaw(const char* s) const {
  size_t n = std::strlen(s);
  while (n > 0) {
    const ssize_t w = ::write(outFd_, s, n);
    // A signal can interrupt the write and a write can be partial, so the loop sends the rest; any
    // other error ends it silently.
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    s += w;
    n -= size_t(w);
  }
}

void TTerminal::suspendKey() {
  // Ctrl-Z stops the program as it stops other full-screen programs: the
  // tty raises SIGTSTP, whose handler gives the terminal back and takes it
  // again after fg. Every other key, Ctrl-C and Ctrl-\ among them, stays a
  // key; bytes keep all eight bits.
  termios t{};
  if (::tcgetattr(inFd_, &t) != 0) return;
  t.c_lflag |= ISIG;
  t.c_iflag &= tcflag_t(~ISTRIP);
  for (const int c : {VINTR, VQUIT}) t.c_cc[c] = _POSIX_VDISABLE;
  t.c_cc[VSUSP] = 0x1A;
  if (::tcsetattr(inFd_, TCSANOW, &t) == 0) def_prog_mode();  // the modes endwin puts back
}

void TTerminal::programModes(bool on) const {
  writeRaw(on ? kMouseOn : kMouseOff);
  if (xtermModes_) writeRaw(on ? kMetaEscOn : kMetaEscOff);
}

void TTerminal::addTerminfoKeys() {
  struct {
    const char* cap;
    TKeyCode code;
    uint8_t state;
  } keys[] = {
      {"kcuu1", kbUp, 0},
      {"kcud1", kbDown, 0},
      {"kcuf1", kbRight, 0},
      {"kcub1", kbLeft, 0},
      {"khome", kbHome, 0},
      {"kend", kbEnd, 0},
      {"kpp", kbPgUp, 0},
      {"knp", kbPgDn, 0},
      {"kich1", kbIns, 0},
      {"kdch1", kbDel, 0},
      {"kcbt", kbShiftTab, kbShift},
      {"kLFT5", kbCtrlLeft, kbCtrlShift},
      {"kRIT5", kbCtrlRight, kbCtrlShift},
      {"kUP5", kbCtrlUp, kbCtrlShift},
      {"kDN5", kbCtrlDown, kbCtrlShift},
      {"kHOM5", kbCtrlHome, kbCtrlShift},
      {"kEND5", kbCtrlEnd, kbCtrlShift},
      {"kPRV5", kbCtrlPgUp, kbCtrlShift},
      {"kNXT5", kbCtrlPgDn, kbCtrlShift},
      {"kIC5", kbCtrlIns, kbCtrlShift},
      {"kDC5", kbCtrlDel, kbCtrlShift},
      {"kIC", kbShiftIns, kbShift},
      {"kDC", kbShiftDel, kbShift},
  };
  for (const auto& k : keys) decoder_.addSequence(capability(k.cap), k.code, k.state);
  // kf1..kf12 plain, kf13.. with Shift, kf25.. with Ctrl, kf49.. with Alt.
  static constexpr TKeyCode kF[12] = {kbF1, kbF2, kbF3, kbF4, kbF5, kbF6, kbF7, kbF8, kbF9, kbF10, kbF11, kbF12};
  static constexpr TKeyCode kShiftF[12] = {kbShiftF1, kbShiftF2, kbShiftF3, kbShiftF4,  kbShiftF5,  kbShiftF6,
                                           kbShiftF7, kbShiftF8, kbShiftF9, kbShiftF10, kbShiftF11, kbShiftF12};
  static constexpr TKeyCode kCtrlF[12] = {kbCtrlF1, kbCtrlF2, kbCtrlF3, kbCtrlF4,  kbCtrlF5,  kbCtrlF6,
                                          kbCtrlF7, kbCtrlF8, kbCtrlF9, kbCtrlF10, kbCtrlF11, kbCtrlF12};
  static constexpr TKeyCode kAltF[12] = {kbAltF1, kbAltF2, kbAltF3, kbAltF4,  kbAltF5,  kbAltF6,
                                         kbAltF7, kbAltF8, kbAltF9, kbAltF10, kbAltF11, kbAltF12};
  struct {
    int first;
    const TKeyCode* codes;
    uint8_t state;
  } banks[] = {{1, kF, 0}, {13, kShiftF, kbShift}, {25, kCtrlF, kbCtrlShift}, {49, kAltF, kbAltShift}};
  for (const auto& b : banks) {
    for (int i = 0; i < 12; ++i) {
      char name[8];
      std::snprintf(name, sizeof name, "kf%d", b.first + i);
      decoder_.addSequence(capability(name), b.codes[i], b.state);
    }
  }
}

void TTerminal::queryWindowSize() {
  winsize ws{};
  if (::ioctl(outFd_, TIOCGWINSZ, &ws) == 0) {
    size_ = {ws.ws_col, ws.ws_row};
  } else {
    size_ = {COLS, LINES};
  }
  // The terminal library cannot live with an empty screen; we report the
  // real size and clip to what it holds.
  resize_term(size_.y > 0 ? size_.y : 1, size_.x > 0 ? size_.x : 1);
  fullRepaint_ = true;
}

bool TTerminal::takeResize(TEvent& event) {
  if (!resizePending_) return false;
  // However many size changes came before this call, they give one event.
  resizePending_ = false;
  queryWindowSize();  // also when the size stayed: the screen is repainted
  event = TEvent{};
  event.what = evScreenResized;
  event.mouse.where = size_;
  return true;
}

void TTerminal::readInput(uint64_t now) {
  unsigned char buf[256];
  const ssize_t n = ::read(inFd_, buf, sizeof buf);
  if (n > 0) {
    for (ssize_t i = 0; i < n; ++i) decoder_.feed(buf[i], now);
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    eof_ = true;  // the terminal went away: wait on the clock alone
  }
}

bool TTerminal::poll(TEvent& event, int timeoutMs) {
  const uint64_t start = clock_->monotonicMs();
  for (;;) {
    if (takeResize(event) || decoder_.next(event)) return true;
    uint64_t now = clock_->monotonicMs();
    decoder_.tick(now);
    if (decoder_.next(event)) return true;

    int wait = -1;
    if (timeoutMs >= 0) {
      const uint64_t elapsed = now - start;
      wait = elapsed >= uint64_t(timeoutMs) ? 0 : int(uint64_t(timeoutMs) - elapsed);
    }
    const int decoderWait = decoder_.msUntilTimeout(now);
    if (decoderWait >= 0 && (wait < 0 || decoderWait < wait)) wait = decoderWait;
    if (suspended_) wait = timeoutMs < 0 ? 10 : std::min(wait, 10);

    pollfd fds[2] = {{eof_ || suspended_ ? -1 : inFd_, POLLIN, 0}, {terminalResizeFd(), POLLIN, 0}};
    const int r = ::poll(fds, 2, wait);
    now = clock_->monotonicMs();
    if (r < 0 && errno != EINTR) eof_ = true;
    if (r > 0 && (fds[1].revents & POLLIN)) {
      char drain[64];
      while (::read(fds[1].fd, drain, sizeof drain) > 0) {
      }
      resizePending_ = !suspended_;
      if (suspended_) fullRepaint_ = true;  // resume() looks at the size
      if (terminalRestoreTakeContinued()) retakeAfterStop();
    }
    if (r > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) readInput(now);
    decoder_.tick(now);
    if (takeResize(event) || decoder_.next(event)) return true;
    if (timeoutMs >= 0 && now - start >= uint64_t(timeoutMs)) return false;
  }
}

void TTerminal::bell() {
  if (suspended_ || closed_) {
    writeRaw("\a");
    return;
  }
  beep();
}

void TTerminal::suspend() {
  if (suspended_ || closed_) return;
  terminalRestoreActive(false);
  programModes(false);
  if (cursorEscapes_ && sentShapeValid_) writeRaw("\x1b[0 q");
  sentShapeValid_ = false;
  curs_set(1);
  endwin();
  suspended_ = true;
}

void TTerminal::retakeAfterStop() {
  if (suspended_ || closed_) return;
  // The stop handler left the program's modes and screen: enter them again
  // and draw everything anew.
  reset_prog_mode();
  writeRaw(capability("smcup").c_str());
  sentShapeValid_ = false;
  const int visible = curs_set(1);
  if (visible >= 0) curs_set(visible);
  clearok(curscr, TRUE);
  refresh();
  programModes(true);
  terminalRestoreActive(true);
  const TPoint old = size_;
  queryWindowSize();
  fullRepaint_ = true;
  if (size_ != old) resizePending_ = true;
}

void TTerminal::resume() {
  if (!suspended_ || closed_) return;
  suspended_ = false;
  const TPoint old = size_;
  reset_prog_mode();
  refresh();  // back to the program's modes and screen
  programModes(true);
  terminalRestoreActive(true);
  queryWindowSize();
  clearok(curscr, TRUE);
  fullRepaint_ = true;
  if (size_ != old) resizePending_ = true;
}

}  // namespace tv
