// The menu bar and the status line of the application, and the numbers of
// the commands they give beyond the engine's own.
#pragma once

#include <cstdint>

#include "tv/geometry.h"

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
inline constexpr uint16_t change_sfr_symbolic = 130;
inline constexpr uint16_t change_internal = 131;
inline constexpr uint16_t change_external = 132;
inline constexpr uint16_t change_sfr = 133;
inline constexpr uint16_t change_code = 134;
inline constexpr uint16_t change_arcnet_pages = 135;
inline constexpr uint16_t change_arcnet_registers = 136;
inline constexpr uint16_t view_instruction = 140;
inline constexpr uint16_t view_history = 141;
inline constexpr uint16_t view_sfr_symbolic = 142;
inline constexpr uint16_t view_code = 143;
inline constexpr uint16_t view_internal = 144;
inline constexpr uint16_t view_external = 145;
inline constexpr uint16_t view_sfr = 146;
inline constexpr uint16_t view_stack = 147;
inline constexpr uint16_t view_registers = 148;
inline constexpr uint16_t view_network_status = 149;  // no menu entry: the status line's Alt-N
inline constexpr uint16_t view_processor_status = 150;
inline constexpr uint16_t view_arcnet_registers = 151;
inline constexpr uint16_t view_arcnet_pages = 152;
inline constexpr uint16_t view_arcnet_nodes = 153;
inline constexpr uint16_t view_temp = 154;
inline constexpr uint16_t view_sfr_bits = 155;
inline constexpr uint16_t view_serial_terminal = 156;
// Ours: the Source window and the Go to symbol list.
inline constexpr uint16_t view_source = 158;
inline constexpr uint16_t goto_symbol = 157;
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
