// Buffered output files that a fatal signal, Ctrl-C or the program's exit
// must not lose. Each kind of file registers a flush that is safe in a
// signal handler; the handlers are installed once and then hand the signal
// on to whoever had it before (the default, the terminal's restorer).
#pragma once

#include <csignal>
#include <cstddef>

using signal_flush = void (*)();

// Adds `flush` (once) to what the handlers and the exit call, installing
// them the first time.
void add_signal_flush(signal_flush flush);

// The signals a flush holds off while it writes, so that a handler never
// sees it half done. Faults are not among them: held off, they would end
// the program at once.
sigset_t signal_flush_blocked();

// write(2) until all `n` bytes are written; false on an error.
bool write_all(int fd, const char* p, std::size_t n);
