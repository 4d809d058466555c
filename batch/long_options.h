// The long options ("--name" or "--name=value"). The short options of the
// classic command line never start with "--", so the two never meet: the
// start-up passes skip every argument whose second character is '-', and
// this parser looks at nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class dump_space : uint8_t { iram, sfr, xram, code, arcnet, nodes };

struct dump_request {
  dump_space space = dump_space::iram;
  bool has_range = false;
  uint16_t from = 0;
  uint16_t to = 0;
  std::string symbol;  // a variable's name in place of FROM-TO, resolved once symbols are loaded
};

// A code address as typed: hexadecimal digits, "0x" and hexadecimal digits,
// or, with symbols loaded, a name or FILE:LINE. `hex` holds the digits' value
// when the word is one.
struct code_word {
  std::string text;
  std::optional<uint16_t> hex;
  bool forced_hex = false;  // written with "0x": never a name
};

struct long_options {
  bool batch = false;
  bool disasm = false;
  bool help = false;
  bool version = false;
  uint16_t disasm_from = 0x0000;
  uint16_t disasm_to = 0x00FF;

  std::optional<uint64_t> steps;
  std::optional<code_word> until_pc;
  std::optional<uint32_t> until_clock;
  bool trace = false;
  std::vector<dump_request> dumps;

  std::optional<uint8_t> log_select;
  std::optional<std::string> arcnet_input;
  std::optional<std::string> arcnet_output;

  bool stop_at_nop = false;
  bool stop_at_stack_overflow = false;
  std::vector<code_word> breaks;
  std::optional<std::string> save_env;

  // The serial line and the waveforms (batch; --vcd, --crystal,
  // --serial-clock and --serial-pty also interactive).
  std::optional<std::string> serial_out;  // "-" for standard output
  std::optional<std::string> serial_in;
  std::optional<uint32_t> serial_in_at;
  std::optional<std::string> until_serial;
  bool serial_clock_overflow = false;
  bool serial_pty = false;
  std::optional<std::string> vcd;
  std::optional<uint64_t> crystal;

  std::vector<std::string> symbol_files;  // --symbols, repeatable
  // --step-over-lines / --step-into-lines: source-line steps to run
  std::optional<uint64_t> line_steps;
  bool line_steps_into = false;
  bool no_symbols = false;                // no symbol files beside the HEX file
};

// Reads every argument that starts with "--". On a bad one, returns false
// with a one-line message in `error` (no trailing line end).
bool parse_long_options(int argc, const char* const* argv, long_options& out, std::string& error);

// Hexadecimal field of 1 to max_digits digits, either case, nothing else.
bool parse_hex(const std::string& text, unsigned max_digits, uint32_t& value);
