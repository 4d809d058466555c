// The parser, --help and the option list, all read from the option table.
#include "batch/long_options.h"

#include <cctype>
#include <cstring>

#include "events/text_fields.h"

namespace {

// Both kinds of option share one table, so each lookup filters by this; otherwise `--h` would find
// the classic `-h`.
bool is_classic(option_kind kind) { return kind == option_kind::classic_file || kind == option_kind::classic_switch; }

const option_descriptor* find_long(const std::string& name) {
  for (const option_descriptor& d : option_table())
    if (!is_classic(d.kind) && name == d.name) return &d;
  return nullptr;
}

const option_descriptor* find_classic(char letter) {
  // Either case; the digit has none.
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  // Only the typed letter is lowered, so a classic name in the table must be lower case to be
  // found.
  for (const option_descriptor& d : option_table())
    if (is_classic(d.kind) && d.name[0] == lower) return &d;
  return nullptr;
}

bool parse_classic(const char* arg, long_options& out) {
  if (arg[0] != '-') {
    // Letter 0 keeps the word, so that a later step can decide whether to refuse it.
    out.classic.push_back({0, arg});
    return true;
  }
  if (arg[1] == '\0') return true;
  const option_descriptor* d = find_classic(arg[1]);
  // Any other letter is ignored without a message.
  if (d == nullptr) return true;
  // arg[1] is not the terminator here, so arg[2] can be read. `-8-` leaves the switch unset, but
  // for a file option a dash there belongs to the file name.
  if (d->kind == option_kind::classic_switch && arg[2] == '-') return true;
  const std::string rest(arg + 2);
  std::string expected;
  return d->set(out, &rest, expected);
}

}  // namespace

bool parse_hex(const std::string& text, unsigned max_digits, uint32_t& value) {
  return parse_hex_text(text.data(), text.size(), max_digits, value);
}

// Stops at the first bad argument, with `out` keeping what was set before it. Checks that depend
// on several options wait until the loop is done.
bool parse_long_options(int argc, const char* const* argv, long_options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // An empty argument fails the first test, so arg[1] is not read past its end; it goes on as a
    // word without a dash.
    if (arg[0] != '-' || arg[1] != '-') {
      parse_classic(arg, out);
      continue;
    }
    const std::string whole(arg);
    const auto eq = whole.find('=');
    // For `--steps=5` the '=' is at index 7, so the name is the 5 characters after the dashes.
    // Only the first '=' splits, and a value may contain more of them.
    const std::string name = whole.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    const bool has_value = eq != std::string::npos;
    const std::string value = has_value ? whole.substr(eq + 1) : std::string();

    const option_descriptor* d = find_long(name);
    if (d == nullptr) {
      error = "korvan: unknown option '" + whole + "' (see korvan --help)";
      return false;
    }
    if (d->kind == option_kind::flag && has_value) {
      error = "korvan: option '--" + name + "' takes no value";
      return false;
    }
    // An optional_value option passes both checks. Its setter gets null for `--name` but an empty
    // string for `--name=`, so the two stay distinct.
    if (d->kind == option_kind::value && !has_value) {
      error = "korvan: option '--" + name + "' needs a value";
      return false;
    }
    std::string expected;
    if (!d->set(out, has_value ? &value : nullptr, expected)) {
      error = "korvan: bad value in '" + whole + "' (expected " + expected + ")";
      return false;
    }
    // Classic options are not recorded here, so option_outside_mode judges long options only.
    out.given.push_back(d);
  }
  // Names mean something only with symbols; without them the words must be
  // addresses, as they always were.
  if (out.symbol_files.empty()) {
    // Checked after the loop because --symbols may come later on the command line than the --break
    // that needs it. The helper returns false so that a caller can report and leave in one
    // statement.
    auto bad_word = [&](const char* option, const std::string& text, const std::string& expected) {
      error = std::string("korvan: bad value in '--") + option + "=" + text + "' (expected " + expected + ")";
      return false;
    };
    if (out.until_pc && !out.until_pc->hex)
      return bad_word("until-pc", out.until_pc->text, "1 to 4 hexadecimal digits");
    for (const code_word& w : out.breaks)
      if (!w.hex) return bad_word("break", w.text, "1 to 4 hexadecimal digits");
    if (out.line_steps) {
      error = "korvan: source-line steps need --symbols";
      return false;
    }
    for (const dump_request& d : out.dumps)
      if (!d.symbol.empty())
        return bad_word("dump", std::string(dump_space_name_of(d.space)) + ":" + d.symbol, dump_expected());
  }
  if (out.batch && out.disasm) {
    error = "korvan: --batch and --disasm cannot be combined";
    return false;
  }
  return true;
}

const option_descriptor* option_outside_mode(const long_options& options, option_mode mode) {
  // The modes are bits: an option marked mode_all (3) passes for either mode, one marked
  // mode_batch (2) is returned for mode_interactive (1).
  for (const option_descriptor* d : options.given)
    if ((d->modes & mode) == 0) return d;
  return nullptr;
}

void print_usage(std::FILE* out) {
  std::fputs(
      "usage: korvan [options]\n"
      "       korvan --batch -hPROG.HEX [run options] [--dump=SPACE[:FROM-TO]]...\n"
      "       korvan --disasm[=FROM-TO] -hPROG.HEX\n",
      out);
  const char* section = nullptr;
  for (const option_descriptor& d : option_table()) {
    if (d.help == nullptr) continue;
    // A heading is printed whenever the section text changes, so the options of one section must
    // be adjacent in the table or the heading appears twice.
    if (section == nullptr || std::strcmp(section, d.section) != 0) {
      section = d.section;
      std::fprintf(out, "\n%s\n", section);
    }
    // The text starts in column 27, or two blanks after a longer option.
    std::string line = std::string("  ") + d.usage;
    // The two leading blanks count: a 10-character usage makes 12, and 14 blanks follow. A line of
    // 25 gets just one blank, one of 26 or more gets two.
    line += line.size() < 26 ? std::string(26 - line.size(), ' ') : std::string(2, ' ');
    for (const char* p = d.help; *p != '\0'; ++p) {
      if (*p == '\n') {
        line += '\n' + std::string(26, ' ');
      } else if (std::strncmp(p, "{spaces}", 8) == 0) {
        line += dump_space_list();
        // Seven here and one from the loop's ++p step over the 8 characters of the marker.
        p += 7;
      } else {
        line += *p;
      }
    }
    std::fprintf(out, "%s\n", line.c_str());
  }
  std::fputs(
      "\n"
      "The run ends with \"stop: REASON\" (steps, pc, clock, interrupt after Ctrl-C,\n"
      "or the stop condition: BREAKPOINT, WATCHPOINT, NOP !!!, STACK !!), then\n"
      "\"PC=HHHH SC=HHHHHHHH\" and the dumps. A bad event line is reported on standard\n"
      "error and the run goes on. Exit status: 0 when the run was made; 2 on a bad\n"
      "option or a file that cannot be read or written (nothing is run); 3 when a\n"
      "write failed during the run (log, ARCNET output, serial output, waveform file,\n"
      "standard output, --save-env) or an event file failed while the run read it;\n"
      "16 when too little memory is free to start.\n",
      out);
}

void print_option_list(std::FILE* out) {
  for (const option_descriptor& d : option_table()) {
    // Tests `usage` where --help tests `help`, so an option that has a usage but no help text is
    // still listed here.
    if (d.usage == nullptr) continue;  // hidden
    const char* modes = d.modes == mode_all ? "batch,interactive" : d.modes == mode_batch ? "batch" : "interactive";
    std::fprintf(out, "%s%s %s\n", is_classic(d.kind) ? "-" : "--", d.name, modes);
  }
}
