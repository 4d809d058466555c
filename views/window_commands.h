// The commands of the window table (window_table.cpp): the windows of the
// View menu and the status-line keys, the change dialogs of the Edit menu,
// and the symbol list of the View menu.
#pragma once

#include <cstdint>

namespace command {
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
// Ours: the Go to symbol list and the Source window.
inline constexpr uint16_t goto_symbol = 157;
inline constexpr uint16_t view_source = 158;
}  // namespace command
