// Run states, step options and the command numbers that run control,
// the stop checks and the file commands share with the application.
#pragma once

#include <cstdint>

// Values of run_state.
enum : uint8_t {
  stopped = 0,
  running = 1,
  animating = 2,
  animate_till_pc = 4,
  run_till_pc = 8,
  animate_till_clock = 16,
  run_till_clock = 32,
  stepping_over = 64,
  // Ours: running to the first address of another source line.
  stepping_line = 128,
};

// Bits of step_options.
enum : uint8_t {
  step_over_calls = 2,
  step_over_djnz = 4,
};

// Command numbers of the application's command table.
namespace command {
inline constexpr uint16_t cmOK = 10;
inline constexpr uint16_t cmCancel = 11;
inline constexpr uint16_t cmFileClear = 1003;

inline constexpr uint16_t select_hex_file = 120;
inline constexpr uint16_t select_environment_name = 121;
inline constexpr uint16_t select_input_file = 122;
inline constexpr uint16_t select_log_file = 124;
inline constexpr uint16_t config_environment = 126;

inline constexpr uint16_t run = 160;
inline constexpr uint16_t trace = 162;
inline constexpr uint16_t step = 163;
inline constexpr uint16_t animate = 164;
inline constexpr uint16_t program_reset = 165;
inline constexpr uint16_t stop = 167;
inline constexpr uint16_t animate_till_pc = 168;
inline constexpr uint16_t run_till_pc = 169;
inline constexpr uint16_t animate_till_clock = 170;
inline constexpr uint16_t run_till_clock = 171;
inline constexpr uint16_t set_programcount = 172;
inline constexpr uint16_t toggle_step_over_calls = 173;
inline constexpr uint16_t toggle_step_over_djnz = 174;

inline constexpr uint16_t breakpoint_delete_all = 182;
inline constexpr uint16_t stop_at_nop = 183;
inline constexpr uint16_t stop_at_stack_overflow = 184;
inline constexpr uint16_t watchpoint_delete_all = 186;
inline constexpr uint16_t logpoint_delete_all = 188;

inline constexpr uint16_t save_environment = 191;
inline constexpr uint16_t load_environment = 192;

// Ours: step to the next source line, into calls or over them.
inline constexpr uint16_t step_line_into = 230;
inline constexpr uint16_t step_line_over = 231;
// Ours: the firmware hint's box, put into the queue by the step that found it.
inline constexpr uint16_t firmware_hint = 232;

// Put into the event queue by the stop checks.
inline constexpr uint16_t breakpoint_report = 221;
inline constexpr uint16_t watchpoint_report = 222;
inline constexpr uint16_t report_223 = 223;
inline constexpr uint16_t nop_report = 224;
inline constexpr uint16_t stack_report = 225;
}  // namespace command
