// The command line: one table of options (batch/option_table.cpp) drives
// the parser, the --help text, the check of which options a mode takes and
// the list the manual page is tested against. The classic options ("-h",
// "-8", ...) never start with "--", the long ones always do; one pass reads
// both into `long_options`.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/chip_profile.h"

enum class dump_space : uint8_t { iram, sfr, xram, code, arcnet, nodes };

// The names --dump takes, in the order the help and the messages give them.
struct dump_space_name {
  const char* name;
  dump_space space;
};
std::span<const dump_space_name> dump_space_names();
const char* dump_space_name_of(dump_space space);
// "iram, sfr, ... or arcnet": the spaces that take a range.
std::string dump_space_list();
// What a bad --dump value should have been.
std::string dump_expected();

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

// One classic option as given: its letter in lower case and the text after
// the letter (the file name). Letter 0 is a word without a dash, which the
// screen program ignores and the batch mode refuses.
struct classic_option {
  char letter = 0;
  std::string text;
};

struct option_descriptor;

struct long_options {
  // The classic options in the order given (-8- and -d- are left out).
  std::vector<classic_option> classic;
  // The long options in the order given, for the check of the mode.
  std::vector<const option_descriptor*> given;

  bool batch = false;
  bool disasm = false;
  bool help = false;
  bool version = false;
  bool list_options = false;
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

  std::optional<std::string> serial_out;  // "-" for standard output
  std::optional<std::string> serial_in;
  std::optional<uint32_t> serial_in_at;
  std::optional<std::string> until_serial;
  bool serial_clock_overflow = false;
  bool serial_pty = false;
  std::optional<std::string> vcd;
  std::optional<uint64_t> crystal;

  // --iram, --dptr-ports, --interrupt-entry, --standard-8032 (batch and
  // interactive): the chip's own behaviour unless one is given.
  chip_profile profile;

  std::vector<std::string> symbol_files;  // --symbols, repeatable
  // --step-over-lines / --step-into-lines: source-line steps to run
  std::optional<uint64_t> line_steps;
  bool line_steps_into = false;
  bool no_symbols = false;  // no symbol files beside the HEX file
};

// The modes an option applies to. The listing (--disasm) runs through the
// batch runner and takes what the batch mode takes.
enum option_mode : uint8_t { mode_interactive = 1, mode_batch = 2, mode_all = mode_interactive | mode_batch };

enum class option_kind : uint8_t {
  flag,  // --name
  value,  // --name=VALUE
  optional_value,  // --name or --name=VALUE
  classic_file,  // -xFILE: the rest of the argument, possibly empty
  classic_switch,  // -x: ignored when the third character is '-'
};

struct option_descriptor {
  const char* name;  // without the dashes; the letter of a classic option
  option_kind kind;
  uint8_t modes;
  // --help: the heading the option stands under, the option as written
  // there, and its lines ('\n' between them; "{spaces}" is the list of dump
  // spaces). No help: the option is not listed (a second name described
  // with the first, or a hidden one).
  const char* section;
  const char* usage;
  const char* help;
  // Takes the value (null for none). False with `expected` set (what the
  // value should have been) on a bad one.
  bool (*set)(long_options& out, const std::string* value, std::string& expected);
};

std::span<const option_descriptor> option_table();

// Reads every argument. On a bad one, returns false with a one-line message
// in `error` (no trailing line end).
bool parse_long_options(int argc, const char* const* argv, long_options& out, std::string& error);

// The first long option given that does not apply to `mode`, or null.
const option_descriptor* option_outside_mode(const long_options& options, option_mode mode);

// The --help text, built from the table.
void print_usage(std::FILE* out);

// The options of the table one a line ("--steps", "-h") with the modes they
// apply to: what the manual page is checked against (--list-options).
void print_option_list(std::FILE* out);

// Hexadecimal field of 1 to max_digits digits, either case, nothing else.
bool parse_hex(const std::string& text, unsigned max_digits, uint32_t& value);
