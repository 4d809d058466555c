// Giving the terminal back on every way out of the program: the fatal
// signal handlers (async-signal-safe: they only write the saved reset
// string and the saved tty modes), exit() and std::terminate.
#pragma once

#include <string>
#include <termios.h>

namespace tv {

// Installs the handlers for the open terminal's fds and the tty modes to
// restore, before the terminal library sets up its own.
void terminalRestoreInstall(int inFd, int outFd, const termios& saved);
// The bytes that leave the terminal's special modes (mouse reporting, the
// alternate screen, hidden cursor).
void terminalRestoreSequence(const std::string& reset);
// Whether the terminal is in the program's hands (false while suspended).
void terminalRestoreActive(bool active);
void terminalRestoreUninstall();

// Set by the window-size signal; read and cleared by the terminal.
int terminalResizeFd();

// The full, orderly restore of the open terminal (exit and terminate).
void terminalRestoreNow();

}  // namespace tv
