/*
 * Keeps a table of flush functions and runs them on a fatal signal or at exit. The first
 * add_signal_flush installs the handlers and saves the earlier actions, which on_fatal_signal puts
 * back before raising the signal again.
 */
#include "serial/signal_flush.h"

#include <cerrno>
#include <cstdlib>

#include <unistd.h>

namespace {

constexpr int kFlushSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr unsigned kMaxFlushes = 4;

signal_flush volatile flushes[kMaxFlushes] = {};
struct sigaction saved_actions[NSIG];
volatile std::sig_atomic_t handlers_installed = 0;

void flush_all() {
  for (signal_flush f : flushes)
    if (f != nullptr) f();
}

void on_fatal_signal(int sig) {
  flush_all();
  sigaction(sig, &saved_actions[sig], nullptr);
  // The signal is blocked while its own handler runs, so this one stays pending and reaches the
  // restored action on return.
  raise(sig);
}

}  // namespace

void add_signal_flush(signal_flush flush) {
  for (signal_flush f : flushes)
    if (f == flush) return;
  for (signal_flush volatile& slot : flushes) {
    if (slot == nullptr) {
      slot = flush;
      break;
    }
  }
  // A second installation would save on_fatal_signal as its own earlier action, and the signal
  // would never get past it.
  if (handlers_installed) return;
  handlers_installed = 1;
  for (int sig : kFlushSignals) {
    struct sigaction sa {};
    sa.sa_handler = on_fatal_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, &saved_actions[sig]);
  }
  std::atexit(flush_all);
}

sigset_t signal_flush_blocked() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kFlushSignals)
    if (sig != SIGSEGV && sig != SIGBUS && sig != SIGFPE && sig != SIGILL) sigaddset(&set, sig);
  return set;
}

bool write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t k = ::write(fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    // A write may take only part of the bytes; the loop goes on with the rest.
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}
