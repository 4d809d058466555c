#include "app/dos_shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

const char* command_interpreter() {
  for (const char* variable : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "/bin/sh";
}

void run_command_interpreter(const char* program) {
  // As system() does: the keyboard's signals go to the interpreter, which
  // shares the terminal's process group with us.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction old_int {};
  struct sigaction old_quit {};
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);

  const pid_t child = fork();
  if (child == 0) {
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    execlp(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (child > 0) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
}

void shell_banner(std::FILE* out) {
  std::fputs("\x1b[H\x1b[2J", out);  // home and clear, as every terminal we run in knows
  std::fputs("Type EXIT to return...\n", out);
  std::fflush(out);
}
