// Giving the terminal back on every way out of the program: the handlers of
// every signal that ends or stops the process (async-signal-safe: they only write the saved reset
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

// Set by the window-size signal (and after a stop); read and cleared by the
// terminal.
int terminalResizeFd();
// Whether the process was continued after a stop signal gave the terminal
// back since the last call; the terminal then takes the screen again.
bool terminalRestoreTakeContinued();

// The full, orderly restore of the open terminal (exit and terminate).
void terminalRestoreNow();

}  // namespace tv
