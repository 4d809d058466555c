// The menu bar and the status line of the application, and the numbers of
// the commands they give beyond the engine's and the window table's.
#pragma once

#include <cstdint>

#include "tv/geometry.h"
#include "views/window_commands.h"

namespace tv {
class TMenuBar;
class TStatusLine;
}  // namespace tv

namespace command {
inline constexpr uint16_t about = 110;
inline constexpr uint16_t memory_info = 112;
inline constexpr uint16_t edit_other = 116;
inline constexpr uint16_t dos_shell = 128;
inline constexpr uint16_t exit = 129;
inline constexpr uint16_t breakpoint_toggle = 180;
inline constexpr uint16_t breakpoint_at = 181;
inline constexpr uint16_t watchpoint_at = 185;
inline constexpr uint16_t logpoint_at = 187;
inline constexpr uint16_t select_log_events = 189;
inline constexpr uint16_t save_desktop = 205;
inline constexpr uint16_t load_desktop = 206;
inline constexpr uint16_t video_mode = 207;
}  // namespace command

// The menu bar on the top row of r.
tv::TMenuBar* korvan_menu_bar(tv::TRect r);
// The status line on the bottom row of r.
tv::TStatusLine* korvan_status_line(tv::TRect r);
