// One row of curses cells, kept by the terminal between flushes so that a
// flush allocates nothing.
#pragma once

#include <vector>

#include <curses.h>

#include "tv/terminal.h"

namespace tv {

struct TTerminal::RowCells {
  std::vector<cchar_t> cells;
};

}  // namespace tv
