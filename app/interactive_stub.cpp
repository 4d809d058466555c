// Stand-in for the screen program while it is not part of the build.
#include <cstdio>

#include "app/interactive.h"

int run_interactive(int, const char* const*, const long_options&) {
  std::fputs("korvan: this build has no screen program; use --batch or --disasm (see korvan --help)\n", stderr);
  return 2;
}
