// The one table of the command line's options and the setters that take
// their values. Its order is the order of --help.
#include <string>

#include "batch/long_options.h"

namespace {

// parse_dump searches this table by name, dump_space_name_of by value. dump_space_list counts on
// exactly one nodes row, and its text follows the order here.
constexpr dump_space_name kDumpSpaces[] = {
    {"iram", dump_space::iram}, {"sfr", dump_space::sfr},       {"xram", dump_space::xram},
    {"code", dump_space::code}, {"arcnet", dump_space::arcnet}, {"nodes", dump_space::nodes},
};

// Digits only: a sign, a blank or an empty text is refused, and value is written only on success.
bool parse_decimal(const std::string& text, uint64_t& value) {
  // Nineteen digits are at most 9999999999999999999, which is below 2^64, so the loop below cannot
  // overflow. Leading zeros count towards the nineteen.
  if (text.empty() || text.size() > 19) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // Shifts the digits in from the left: "120" makes v 1, then 12, then 120.
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  value = v;
  return true;
}

// FROM-TO, each 1 to 4 hexadecimal digits, FROM not above TO.
bool parse_range(const std::string& text, uint16_t& from, uint16_t& to) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) return false;
  uint32_t f = 0;
  uint32_t t = 0;
  // Both halves go into 32-bit locals first, so from and to stay untouched when either is refused.
  // The limit of 4 digits keeps the casts below from losing bits.
  if (!parse_hex(text.substr(0, dash), 4, f) || !parse_hex(text.substr(dash + 1), 4, t)) return false;
  // Equal ends pass: 0100-0100 is a valid range.
  if (f > t) return false;
  from = static_cast<uint16_t>(f);
  to = static_cast<uint16_t>(t);
  return true;
}

// Hexadecimal, "0x" and hexadecimal, or a word for the symbols to resolve.
bool parse_code_word(const std::string& text, code_word& out) {
  // The text is kept even when it also reads as a number. "ADD" leaves here with both hex 0x0ADD
  // and its text, so that a symbol of that name can still be looked up.
  out.text = text;
  uint32_t v = 0;
  // A bare "0x" is too short for this branch and goes on as an ordinary word.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    out.forced_hex = true;
    // After the prefix there is no falling back to a name: "0xZZ" and "0x12345" are both refused.
    if (!parse_hex(text.substr(2), 4, v)) return false;
    out.hex = static_cast<uint16_t>(v);
    return true;
  }
  // Failing to read as hexadecimal is no error here. "main" leaves hex as it was and is accepted;
  // only the empty text is refused.
  if (parse_hex(text, 4, v)) out.hex = static_cast<uint16_t>(v);
  return !text.empty();
}

// Accepts SPACE, SPACE:FROM-TO and SPACE:NAME, tried in that order: "iram", "iram:20-2F",
// "xram:buffer". A failure can leave out partly filled, so set_dump passes a local and drops it on
// false.
bool parse_dump(const std::string& text, dump_request& out) {
  const auto colon = text.find(':');
  // Without a colon the position is npos, and substr then takes the whole text as the space's
  // name.
  const std::string name = text.substr(0, colon);
  bool known = false;
  for (const dump_space_name& s : kDumpSpaces)
    if (name == s.name) {
      out.space = s.space;
      known = true;
    }
  if (!known) return false;
  if (colon == std::string::npos) return true;
  // The node images are one line each; a range means nothing there.
  if (out.space == dump_space::nodes) return false;
  // Set before the text is known to be a range, so it is true for a variable too. What tells the
  // two apart is symbol, which is filled only in the second case.
  out.has_range = true;
  // parse_range writes from and to only when it succeeds, so a request by name keeps their initial
  // values.
  if (parse_range(text.substr(colon + 1), out.from, out.to)) return true;
  // Not a range: perhaps a variable, once symbols are loaded.
  const std::string word = text.substr(colon + 1);
  // A dash marks a range that went wrong, not a name: "xram:30-20" fails above because FROM is
  // over TO, and is refused here. "xram:" ends here as well.
  if (word.empty() || word.find('-') != std::string::npos) return false;
  out.symbol = word;
  return true;
}

// The setters. A flag's and a classic option's setter is called only as
// the parser allows (no value for a flag, the rest of the argument for a
// classic option).
using setter = bool (*)(long_options&, const std::string*, std::string&);

// The field is a template argument, so every instance is a plain function with the signature of
// setter and fits the constexpr table without a capture or a lookup.
template <bool long_options::*Field>
bool set_flag(long_options& out, const std::string*, std::string&) {
  out.*Field = true;
  return true;
}

// Appends instead of replacing, because apply_classic_options works through the list left to right
// and repeats what is repeated. The value is dereferenced, so switches such as -d and -8 need a
// non-null string too, even if it is empty.
template <char Letter>
bool set_classic(long_options& out, const std::string* value, std::string&) {
  out.classic.push_back({Letter, *value});
  return true;
}

// A file name, or for --serial-out also "-": anything but empty.
template <std::optional<std::string> long_options::*Field>
bool set_name(long_options& out, const std::string* value, std::string& expected) {
  if (value->empty()) {
    // Field is fixed at compile time, so only the instance for serial_out offers "-" in its
    // message.
    expected = Field == &long_options::serial_out ? "a file name or -" : "a file name";
    return false;
  }
  // A second use of the same option replaces the first name.
  out.*Field = *value;
  return true;
}

// An empty text is contained in any output, even one with no bytes yet, so it could not mark a
// point to stop at.
bool set_until_serial(long_options& out, const std::string* value, std::string& expected) {
  if (value->empty()) {
    expected = "a text";
    return false;
  }
  out.until_serial = *value;
  return true;
}

// Event file names as given, the empty one among them.
template <std::optional<std::string> long_options::*Field>
bool set_any_name(long_options& out, const std::string* value, std::string&) {
  // An empty value still makes the optional hold something. run_program tests only for that, so
  // set_input or set_output is then called with an empty name.
  out.*Field = *value;
  return true;
}

// Eight digits fill the 32 bits exactly, up to FFFFFFFF. The target is optional, which keeps a
// given clock of 0 apart from no clock at all.
template <std::optional<uint32_t> long_options::*Field>
bool set_clock(long_options& out, const std::string* value, std::string& expected) {
  uint32_t hex = 0;
  if (!parse_hex(*value, 8, hex)) {
    expected = "1 to 8 hexadecimal digits";
    return false;
  }
  out.*Field = hex;
  return true;
}

// The one setter that may get a null value: plain --disasm leaves the range in out as it stands.
// "--disasm=" is not null but empty, and is refused by parse_range.
bool set_disasm(long_options& out, const std::string* value, std::string& expected) {
  out.disasm = true;
  if (value != nullptr && !parse_range(*value, out.disasm_from, out.disasm_to)) {
    expected = "FROM-TO in hexadecimal, FROM not above TO";
    return false;
  }
  return true;
}

// Zero is a valid count here, unlike in set_line_steps.
bool set_steps(long_options& out, const std::string* value, std::string& expected) {
  uint64_t n = 0;
  if (!parse_decimal(*value, n)) {
    expected = "a decimal step count";
    return false;
  }
  out.steps = n;
  return true;
}

// A code address, or a word for the symbols.
bool code_word_value(const std::string& value, code_word& w, std::string& expected) {
  if (parse_code_word(value, w)) return true;
  // Reached only for an empty text or for "0x" with bad digits after it, since parse_code_word
  // takes any other word as a possible symbol name.
  expected = "1 to 4 hexadecimal digits";
  return false;
}

// Parsed into a local, so a refused value leaves an earlier --until-pc in place; an accepted one
// replaces it.
bool set_until_pc(long_options& out, const std::string* value, std::string& expected) {
  code_word w;
  if (!code_word_value(*value, w, expected)) return false;
  out.until_pc = w;
  return true;
}

// Unlike set_until_pc this collects: each accepted --break adds one entry, in command line order.
bool set_break(long_options& out, const std::string* value, std::string& expected) {
  code_word w;
  if (!code_word_value(*value, w, expected)) return false;
  out.breaks.push_back(w);
  return true;
}

// A fresh request per call, so that neither a range nor a symbol carries over from one --dump to
// the next. Requests are kept in the order given.
bool set_dump(long_options& out, const std::string* value, std::string& expected) {
  dump_request d;
  if (!parse_dump(*value, d)) {
    expected = dump_expected();
    return false;
  }
  out.dumps.push_back(d);
  return true;
}

// Two digits reach FF at most, so the cast to 8 bits drops nothing.
bool set_log_select(long_options& out, const std::string* value, std::string& expected) {
  uint32_t hex = 0;
  if (!parse_hex(*value, 2, hex)) {
    expected = "1 or 2 hexadecimal digits";
    return false;
  }
  out.log_select = static_cast<uint8_t>(hex);
  return true;
}

// Appends, so several files may be given and keep their order.
bool set_symbols(long_options& out, const std::string* value, std::string& expected) {
  if (value->empty()) {
    expected = "a file name";
    return false;
  }
  out.symbol_files.push_back(*value);
  return true;
}

// Serves both --step-over-lines and --step-into-lines. They share one count and one mode, so the
// later option replaces both: over with 3, then into with 5, leaves 5 and true.
template <bool Into>
bool set_line_steps(long_options& out, const std::string* value, std::string& expected) {
  uint64_t n = 0;
  if (!parse_decimal(*value, n) || n == 0) {
    expected = "a decimal count of source lines, 1 or more";
    return false;
  }
  out.line_steps = n;
  out.line_steps_into = Into;
  return true;
}

// Writes the same field as --standard-8032, so the order matters: "--standard-8032
// --serial-clock=flag" ends with false, the other way round with true.
bool set_serial_clock(long_options& out, const std::string* value, std::string& expected) {
  if (*value == "overflow" || *value == "flag") {
    out.serial_clock_overflow = *value == "overflow";
    return true;
  }
  expected = "overflow or flag";
  return false;
}

// parse_decimal alone would let through up to 19 digits; the bound is checked on the parsed
// number, so 1000000000 passes and 1000000001 does not.
bool set_crystal(long_options& out, const std::string* value, std::string& expected) {
  uint64_t hz = 0;
  if (!parse_decimal(*value, hz) || hz == 0 || hz > 1000000000) {
    expected = "a frequency in Hz, 1 to 1000000000";
    return false;
  }
  out.crystal = hz;
  return true;
}

// The standard-8032 profile: each option sets its part, the last given
// wins. Each takes one of two values, the chip's or the standard 8032's.
bool pick_standard(const std::string& value, const char* as_chip, const char* as_standard, bool& standard,
                   std::string& expected) {
  // The result is written even when the value is neither word, and is then false. The callers
  // return before using it in that case.
  standard = value == as_standard;
  if (standard || value == as_chip) return true;
  expected = std::string(as_chip) + " or " + as_standard;
  return false;
}

// The limit itself is read from the two profiles and not repeated here, so a change to a profile
// reaches this option too. Other parts of the profile are left alone.
bool set_iram(long_options& out, const std::string* value, std::string& expected) {
  bool standard = false;
  if (!pick_standard(*value, "129", "256", standard, expected)) return false;
  out.profile.iram_high = standard ? chip_profile::standard_8032().iram_high : chip_profile{}.iram_high;
  return true;
}

// The field says whether the ports are driven, the opposite sense of standard: "off" gives
// standard true and dptr_ports false.
bool set_dptr_ports(long_options& out, const std::string* value, std::string& expected) {
  bool standard = false;
  if (!pick_standard(*value, "on", "off", standard, expected)) return false;
  out.profile.dptr_ports = !standard;
  return true;
}

// Only the choice is stored, not the number: "2" gives true and "0" gives false.
bool set_interrupt_entry(long_options& out, const std::string* value, std::string& expected) {
  bool standard = false;
  if (!pick_standard(*value, "0", "2", standard, expected)) return false;
  out.profile.interrupt_entry_lcall = standard;
  return true;
}

// Replaces the whole profile, so an --iram=129 given earlier is lost, while one given later
// changes just that part back.
bool set_standard_8032(long_options& out, const std::string*, std::string&) {
  out.profile = chip_profile::standard_8032();
  out.serial_clock_overflow = true;
  return true;
}

using enum option_kind;

constexpr const char* kClassic = "Classic options (the file name follows the letter without a blank):";
constexpr const char* kModes = "Modes:";
constexpr const char* kRun = "Run options (batch mode):";
constexpr const char* kSerial = "Serial line and waveforms:";
constexpr const char* kSymbols = "Symbols (batch and interactive):";
constexpr const char* kStandard = "Standard 8032 (batch and interactive; default: the chip as it is):";
constexpr const char* kNetwork = "Network event files (batch and interactive):";

// A row holds the name without dashes, the kind, the modes, the group heading, the usage, the help
// text and the setter. Kind and setter must fit: setters of value options dereference their
// argument unchecked, and only set_disasm copes with null, so another optional_value row needs a
// setter that tests for it. Usage or help may be null; the text for --step-into-lines stands in
// the row before it.
constexpr option_descriptor kOptions[] = {
    {"h", classic_file, mode_all, kClassic, "-hFILE", "load the Intel HEX file FILE into code memory",
     set_classic<'h'>},
    {"i", classic_file, mode_all, kClassic, "-iFILE", "open FILE as the input (stimulus) event file", set_classic<'i'>},
    {"o", classic_file, mode_all, kClassic, "-oFILE", "use FILE as the log file (output event file)", set_classic<'o'>},
    {"e", classic_file, mode_all, kClassic, "-eFILE", "load the environment file FILE", set_classic<'e'>},
    {"d", classic_switch, mode_all, kClassic, "-d", "load the desktop file of the current video mode",
     set_classic<'d'>},
    {"8", classic_switch, mode_all, kClassic, "-8", "switch to the video mode with more lines", set_classic<'8'>},

    {"batch", flag, mode_batch, kModes, "--batch", "run without a screen and print how the run ended",
     set_flag<&long_options::batch>},
    {"disasm", optional_value, mode_batch, kModes, "--disasm[=FROM-TO]", "list the program (default 0000-00FF)",
     set_disasm},
    {"help", flag, mode_all, kModes, "--help", "show this text", set_flag<&long_options::help>},
    {"version", flag, mode_all, kModes, "--version", "show the version", set_flag<&long_options::version>},
    // For the manual page's test: the table itself.
    {"list-options", flag, mode_all, kModes, nullptr, nullptr, set_flag<&long_options::list_options>},

    {"steps", value, mode_batch, kRun, "--steps=N", "stop after N steps (decimal)", set_steps},
    {"until-pc", value, mode_batch, kRun, "--until-pc=HHHH",
     "stop when PC reaches HHHH (tested before each step); NAME with symbols", set_until_pc},
    {"until-clock", value, mode_batch, kRun, "--until-clock=HHHHHHHH",
     "stop after the step that brings the clock to HHHHHHHH or more", set_clock<&long_options::until_clock>},
    {"trace", flag, mode_batch, kRun, "--trace", "print every executed instruction", set_flag<&long_options::trace>},
    {"dump", value, mode_batch, kRun, "--dump=SPACE[:FROM-TO]",
     "after the run, dump {spaces};\n--dump=nodes prints the remote nodes' register images", set_dump},
    {"break", value, mode_batch, kRun, "--break=HHHH",
     "breakpoint at HHHH (repeatable); with symbols also\n--break=NAME and --break=FILE:LINE (0xHHHH is always an "
     "address)",
     set_break},
    {"stop-at-nop", flag, mode_batch, kRun, "--stop-at-nop", "stop before a NOP instruction",
     set_flag<&long_options::stop_at_nop>},
    {"stop-at-stack-overflow", flag, mode_batch, kRun, "--stop-at-stack-overflow",
     "stop when SP is 80 or more (FF or more with --iram=256)", set_flag<&long_options::stop_at_stack_overflow>},
    {"log-select", value, mode_batch, kRun, "--log-select=HH", "interrupt starts written to the log file (bits 0-5)",
     set_log_select},
    {"save-env", value, mode_batch, kRun, "--save-env=FILE", "write the environment file FILE after the run",
     set_name<&long_options::save_env>},

    {"serial-out", value, mode_batch, kSerial, "--serial-out=FILE",
     "batch: write the bytes the firmware sends to FILE (- for\nstandard output): each as it is sent to -, a pipe or "
     "a\nterminal, in blocks to a file (all by the end of the run)",
     set_name<&long_options::serial_out>},
    {"serial-in", value, mode_batch, kSerial, "--serial-in=FILE",
     "batch: queue FILE's bytes for the firmware's receiver", set_name<&long_options::serial_in>},
    {"serial-in-at", value, mode_batch, kSerial, "--serial-in-at=HHHHHHHH",
     "batch: send the first of them not before clock HHHHHHHH", set_clock<&long_options::serial_in_at>},
    {"until-serial", value, mode_batch, kSerial, "--until-serial=TEXT",
     "batch: stop when the bytes sent contain TEXT (stop: serial)", set_until_serial},
    {"serial-clock", value, mode_all, kSerial, "--serial-clock=overflow",
     "every timer overflow clocks the serial port, even with\nTF1/TF2 left set (default: only a flag going from 0 to "
     "1)",
     set_serial_clock},
    {"serial-pty", flag, mode_all, kSerial, "--serial-pty", "interactive: connect the serial line to a pseudo-terminal",
     set_flag<&long_options::serial_pty>},
    {"vcd", value, mode_all, kSerial, "--vcd=FILE",
     "write a waveform file (VCD) of the port pins, TXD, RXD,\nthe ARCNET interrupt, TI, RI and the interrupt in "
     "service",
     set_name<&long_options::vcd>},
    {"crystal", value, mode_all, kSerial, "--crystal=HZ", "crystal frequency for the VCD time scale (default 12000000)",
     set_crystal},

    {"symbols", value, mode_all, kSymbols, "--symbols=FILE",
     "load names and source lines from FILE (.cdb, .map or an\nas31 .lst; repeatable); --dump=SPACE:NAME dumps a "
     "variable",
     set_symbols},
    {"no-symbols", flag, mode_all, kSymbols, "--no-symbols",
     "interactive: do not load NAME.cdb/.map/.lst beside NAME.hex", set_flag<&long_options::no_symbols>},
    {"step-over-lines", value, mode_batch, kSymbols, "--step-over-lines=N",
     "batch: run N source lines, calls made on them included;\n--step-into-lines=N stops in called functions too "
     "(stop: line);\nwithout --steps, a line not reached in 10000000 steps\nends the run (stop: no line)",
     set_line_steps<false>},
    {"step-into-lines", value, mode_batch, kSymbols, "--step-into-lines=N", nullptr, set_line_steps<true>},

    {"iram", value, mode_all, kStandard, "--iram=256",
     "indirect addresses 81-FF are internal RAM (default 129:\ninternal RAM 00-80, the others land on 00)", set_iram},
    {"dptr-ports", value, mode_all, kStandard, "--dptr-ports=off",
     "MOVC A,@A+DPTR and MOVX with DPTR leave P1 and P2 alone\n(default on: DPH goes to P2, DPL to P1)",
     set_dptr_ports},
    {"interrupt-entry", value, mode_all, kStandard, "--interrupt-entry=2",
     "an interrupt entry costs two machine cycles (default 0)", set_interrupt_entry},
    {"standard-8032", flag, mode_all, kStandard, "--standard-8032",
     "all three and --serial-clock=overflow, for C firmware", set_standard_8032},

    {"arcnet-input", value, mode_all, kNetwork, "--arcnet-input=FILE", "ARCNET event file that drives the remote nodes",
     set_any_name<&long_options::arcnet_input>},
    {"arcnet-output", value, mode_all, kNetwork, "--arcnet-output=FILE",
     "the network's trace: a line in the ARCNET event file's\nformat for every event delivered to a remote node",
     set_any_name<&long_options::arcnet_output>},
};

}  // namespace

// A view of the static table, not a copy, so it stays valid for the whole run.
std::span<const dump_space_name> dump_space_names() { return kDumpSpaces; }

const char* dump_space_name_of(dump_space space) {
  for (const dump_space_name& s : kDumpSpaces)
    if (s.space == space) return s.name;
  // For a value without a row, so the caller gets printable text and not null.
  return "?";
}

// Builds "iram, sfr, xram, code or arcnet" from the table, so a new space shows up in the messages
// by itself.
std::string dump_space_list() {
  std::string list;
  // Counts the names still to come. With six rows it starts at 5; after iram it is 4 and a comma
  // follows, after code it is 1 and " or " follows, after arcnet it is 0 and nothing does.
  std::size_t left = std::size(kDumpSpaces) - 1;  // all but the node images, which take no range
  for (const dump_space_name& s : kDumpSpaces) {
    // Skipped before the count goes down, because nodes was left out of it at the start.
    if (s.space == dump_space::nodes) continue;
    list += s.name;
    --left;
    list += left > 1 ? ", " : left == 1 ? " or " : "";
  }
  return list;
}

// The text set_dump reports for a refused value. It names only the range form, though parse_dump
// takes a variable's name there too.
std::string dump_expected() { return dump_space_list() + ", optionally :FROM-TO; or nodes"; }

// The rows are static, so pointers into the table may be kept.
std::span<const option_descriptor> option_table() { return kOptions; }
