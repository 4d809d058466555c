// The change dialogs of the memory spaces: a "~O~K" button and a memory
// editor (TMemBox) on one space, run modally on the desktop. Every change
// is stored the moment it is made, so the dialog's end (OK, Esc or the
// close box) keeps them all.
#pragma once

#include <cstdint>

#include "help/help_contexts.h"

class DATA_MEM;

struct change_memory_kind {
  const char* title;
  uint16_t help_context;  // the application's, set before the dialog opens and kept after
};

inline constexpr change_memory_kind kChangeInternal{"Change Internal Data Memory", hcEditInternal};
inline constexpr change_memory_kind kChangeExternal{"Change External Data Memory", hcEditExternal};
inline constexpr change_memory_kind kChangeSfr{"Change SFR Data Memory", hcIndex};
inline constexpr change_memory_kind kChangeCode{"Change Code Memory", hcEditCode};
inline constexpr change_memory_kind kChangePage{"Change page memory 20010", hcEditCode};

// Answers the command that ended the dialog.
uint16_t run_change_memory_dialog(const change_memory_kind& kind, DATA_MEM& space);
