#include "tv/terminal_restore.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace tv {

namespace {

// Every signal whose default action ends the process, and the stop signals
// (restored before the stop, taken back after SIGCONT).
constexpr int kFatal[] = {SIGINT,  SIGTERM, SIGHUP,  SIGSEGV, SIGABRT,   SIGQUIT, SIGILL,  SIGTRAP, SIGBUS, SIGFPE,
                          SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS, SIGSTKFLT};
constexpr int kFatalCount = int(sizeof kFatal / sizeof kFatal[0]);
constexpr int kStop[] = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr int kStopCount = int(sizeof kStop / sizeof kStop[0]);

volatile sig_atomic_t g_active = 0;
int g_in = -1;
int g_out = -1;
termios g_saved{};
char g_reset[512];
size_t g_resetLen = 0;
int g_pipe[2] = {-1, -1};
struct sigaction g_old[kFatalCount];
bool g_oldSet[kFatalCount] = {};
struct sigaction g_oldStop[kStopCount];
bool g_oldStopSet[kStopCount] = {};
volatile sig_atomic_t g_continued = 0;
struct sigaction g_oldWinch;
bool g_installed = false;
bool g_hooksSet = false;
std::terminate_handler g_prevTerminate = nullptr;

void writeAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= size_t(w);
  }
}

// Only async-signal-safe calls from here on.
void onFatal(int sig) {
  const int savedErrno = errno;
  if (g_active) {
    // Cleared first, so a different fatal signal arriving during the restore skips it and goes on
    // to its default action.
    g_active = 0;
    writeAll(g_out, g_reset, g_resetLen);
    ::tcsetattr(g_in, TCSANOW, &g_saved);
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);  // delivered with the default action once we return
  errno = savedErrno;
}

// A stop signal: the terminal goes back to the shell, the process stops
// with the signal's default action, and after SIGCONT the terminal is told
// (through the wake-up pipe) to take the screen back.
void onStop(int sig) {
  const int savedErrno = errno;
  const bool wasActive = g_active != 0;
  if (wasActive) {
    g_active = 0;
    writeAll(g_out, g_reset, g_resetLen);
    ::tcsetattr(g_in, TCSANOW, &g_saved);
  }
  struct sigaction ours {};
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, &ours);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::raise(sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);  // the stop happens here
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
  ::sigaction(sig, &ours, nullptr);
  if (wasActive) {
    g_continued = 1;
    const char c = 1;
    if (g_pipe[1] >= 0) (void)!::write(g_pipe[1], &c, 1);
  }
  errno = savedErrno;
}

void onWinch(int) {
  const int savedErrno = errno;
  const char c = 1;
  // The write end is non-blocking. When the pipe is full the byte is dropped, and the unread ones
  // still announce the resize.
  if (g_pipe[1] >= 0) (void)!::write(g_pipe[1], &c, 1);
  errno = savedErrno;
}

void onExit() { terminalRestoreNow(); }

[[noreturn]] void onTerminate() {
  terminalRestoreNow();
  if (g_prevTerminate) g_prevTerminate();
  std::abort();
}

}  // namespace

void terminalRestoreInstall(int inFd, int outFd, const termios& saved) {
  g_in = inFd;
  g_out = outFd;
  g_saved = saved;
  g_resetLen = 0;
  if (g_pipe[0] < 0 && ::pipe(g_pipe) == 0) {
    for (int fd : g_pipe) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  if (!g_hooksSet) {
    // Once per process: exit() and terminate reach whichever terminal is open.
    std::atexit(onExit);
    g_prevTerminate = std::set_terminate(onTerminate);
    g_hooksSet = true;
  }
  if (g_installed) return;
  struct sigaction sa {};
  sa.sa_handler = onFatal;
  sigemptyset(&sa.sa_mask);
  for (int i = 0; i < kFatalCount; ++i) {
    struct sigaction old {};
    ::sigaction(kFatal[i], nullptr, &old);
    // A signal the caller ignores (nohup) stays ignored.
    g_oldSet[i] = old.sa_handler != SIG_IGN;
    if (g_oldSet[i]) ::sigaction(kFatal[i], &sa, &g_old[i]);
  }
  struct sigaction stop {};
  stop.sa_handler = onStop;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = SA_RESTART;
  for (int i = 0; i < kStopCount; ++i) {
    struct sigaction old {};
    ::sigaction(kStop[i], nullptr, &old);
    g_oldStopSet[i] = old.sa_handler != SIG_IGN;
    if (g_oldStopSet[i]) ::sigaction(kStop[i], &stop, &g_oldStop[i]);
  }
  struct sigaction winch {};
  winch.sa_handler = onWinch;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &winch, &g_oldWinch);
  g_installed = true;
}

void terminalRestoreSequence(const std::string& reset) {
  // Disarmed before the copy, so a signal never sends a half-written string; it stays so until
  // terminalRestoreActive(true).
  g_active = 0;
  g_resetLen = std::min(reset.size(), sizeof g_reset);
  std::memcpy(g_reset, reset.data(), g_resetLen);
}

void terminalRestoreActive(bool active) { g_active = active ? 1 : 0; }

void terminalRestoreUninstall() {
  g_active = 0;
  if (!g_installed) return;
  for (int i = 0; i < kFatalCount; ++i)
    if (g_oldSet[i]) ::sigaction(kFatal[i], &g_old[i], nullptr);
  for (int i = 0; i < kStopCount; ++i)
    if (g_oldStopSet[i]) ::sigaction(kStop[i], &g_oldStop[i], nullptr);
  ::sigaction(SIGWINCH, &g_oldWinch, nullptr);
  g_installed = false;
}

int terminalResizeFd() { return g_pipe[0]; }

bool terminalRestoreTakeContinued() {
  if (!g_continued) return false;
  g_continued = 0;
  return true;
}

}  // namespace tv
