// The change dialogs of the memory spaces: a "~O~K" button and a memory
// editor (TMemBox) on one space, run modally on the desktop. Every change
// is stored the moment it is made, so the dialog's end (OK, Esc or the
// close box) keeps them all.
#pragma once

#include <cstdint>

class DATA_MEM;

struct change_memory_kind {
  const char* title;
  uint16_t help_context;  // the application's, set before the dialog opens and kept after
};

inline constexpr change_memory_kind kChangeInternal{"Change Internal Data Memory", 22};
inline constexpr change_memory_kind kChangeExternal{"Change External Data Memory", 24};
inline constexpr change_memory_kind kChangeSfr{"Change SFR Data Memory", 1};
inline constexpr change_memory_kind kChangeCode{"Change Code Memory", 26};
inline constexpr change_memory_kind kChangePage{"Change page memory 20010", 26};

// Answers the command that ended the dialog.
uint16_t run_change_memory_dialog(const change_memory_kind& kind, DATA_MEM& space);
