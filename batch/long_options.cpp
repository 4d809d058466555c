#include "batch/long_options.h"

#include <cstring>

#include "events/text_fields.h"

namespace {

bool parse_decimal(const std::string& text, uint64_t& value) {
  if (text.empty() || text.size() > 19) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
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
  if (!parse_hex(text.substr(0, dash), 4, f) || !parse_hex(text.substr(dash + 1), 4, t)) return false;
  if (f > t) return false;
  from = static_cast<uint16_t>(f);
  to = static_cast<uint16_t>(t);
  return true;
}

// Hexadecimal, "0x" and hexadecimal, or a word for the symbols to resolve.
bool parse_code_word(const std::string& text, code_word& out) {
  out.text = text;
  uint32_t v = 0;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    out.forced_hex = true;
    if (!parse_hex(text.substr(2), 4, v)) return false;
    out.hex = static_cast<uint16_t>(v);
    return true;
  }
  if (parse_hex(text, 4, v)) out.hex = static_cast<uint16_t>(v);
  return !text.empty();
}

bool parse_dump(const std::string& text, dump_request& out) {
  const auto colon = text.find(':');
  const std::string name = text.substr(0, colon);
  if (name == "iram")
    out.space = dump_space::iram;
  else if (name == "sfr")
    out.space = dump_space::sfr;
  else if (name == "xram")
    out.space = dump_space::xram;
  else if (name == "code")
    out.space = dump_space::code;
  else if (name == "arcnet")
    out.space = dump_space::arcnet;
  else if (name == "nodes")
    out.space = dump_space::nodes;
  else
    return false;
  if (colon == std::string::npos) return true;
  // The node images are one line each; a range means nothing there.
  if (out.space == dump_space::nodes) return false;
  out.has_range = true;
  if (parse_range(text.substr(colon + 1), out.from, out.to)) return true;
  // Not a range: perhaps a variable, once symbols are loaded.
  const std::string word = text.substr(colon + 1);
  if (word.empty() || word.find('-') != std::string::npos) return false;
  out.symbol = word;
  return true;
}

}  // namespace

bool parse_hex(const std::string& text, unsigned max_digits, uint32_t& value) {
  return parse_hex_text(text.data(), text.size(), max_digits, value);
}

bool parse_long_options(int argc, const char* const* argv, long_options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] != '-' || arg[1] != '-') continue;
    const std::string whole(arg);
    const auto eq = whole.find('=');
    const std::string name = whole.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    const bool has_value = eq != std::string::npos;
    const std::string value = has_value ? whole.substr(eq + 1) : std::string();

    auto bad_value = [&](const char* expected) {
      error = "korvan: bad value in '" + whole + "' (expected " + expected + ")";
      return false;
    };
    auto flag = [&](bool& target) {
      if (has_value) {
        error = "korvan: option '--" + name + "' takes no value";
        return false;
      }
      target = true;
      return true;
    };
    auto needs_value = [&]() {
      if (!has_value) error = "korvan: option '--" + name + "' needs a value";
      return has_value;
    };

    uint32_t hex = 0;
    if (name == "batch") {
      if (!flag(out.batch)) return false;
    } else if (name == "help") {
      if (!flag(out.help)) return false;
    } else if (name == "version") {
      if (!flag(out.version)) return false;
    } else if (name == "trace") {
      if (!flag(out.trace)) return false;
    } else if (name == "stop-at-nop") {
      if (!flag(out.stop_at_nop)) return false;
    } else if (name == "stop-at-stack-overflow") {
      if (!flag(out.stop_at_stack_overflow)) return false;
    } else if (name == "disasm") {
      out.disasm = true;
      if (has_value && !parse_range(value, out.disasm_from, out.disasm_to))
        return bad_value("FROM-TO in hexadecimal, FROM not above TO");
    } else if (name == "steps") {
      if (!needs_value()) return false;
      uint64_t n = 0;
      if (!parse_decimal(value, n)) return bad_value("a decimal step count");
      out.steps = n;
    } else if (name == "until-pc") {
      if (!needs_value()) return false;
      code_word w;
      if (!parse_code_word(value, w)) return bad_value("1 to 4 hexadecimal digits");
      out.until_pc = w;
    } else if (name == "until-clock") {
      if (!needs_value()) return false;
      if (!parse_hex(value, 8, hex)) return bad_value("1 to 8 hexadecimal digits");
      out.until_clock = hex;
    } else if (name == "dump") {
      if (!needs_value()) return false;
      dump_request d;
      if (!parse_dump(value, d))
        return bad_value("iram, sfr, xram, code or arcnet, optionally :FROM-TO; or nodes");
      out.dumps.push_back(d);
    } else if (name == "log-select") {
      if (!needs_value()) return false;
      if (!parse_hex(value, 2, hex)) return bad_value("1 or 2 hexadecimal digits");
      out.log_select = static_cast<uint8_t>(hex);
    } else if (name == "break") {
      if (!needs_value()) return false;
      code_word w;
      if (!parse_code_word(value, w)) return bad_value("1 to 4 hexadecimal digits");
      out.breaks.push_back(w);
    } else if (name == "arcnet-input") {
      if (!needs_value()) return false;
      out.arcnet_input = value;
    } else if (name == "arcnet-output") {
      if (!needs_value()) return false;
      out.arcnet_output = value;
    } else if (name == "symbols") {
      if (!needs_value()) return false;
      if (value.empty()) return bad_value("a file name");
      out.symbol_files.push_back(value);
    } else if (name == "step-over-lines" || name == "step-into-lines") {
      if (!needs_value()) return false;
      uint64_t n = 0;
      if (!parse_decimal(value, n) || n == 0) return bad_value("a decimal count of source lines, 1 or more");
      out.line_steps = n;
      out.line_steps_into = name == "step-into-lines";
    } else if (name == "no-symbols") {
      if (!flag(out.no_symbols)) return false;
    } else if (name == "serial-out") {
      if (!needs_value()) return false;
      if (value.empty()) return bad_value("a file name or -");
      out.serial_out = value;
    } else if (name == "serial-in") {
      if (!needs_value()) return false;
      if (value.empty()) return bad_value("a file name");
      out.serial_in = value;
    } else if (name == "serial-in-at") {
      if (!needs_value()) return false;
      if (!parse_hex(value, 8, hex)) return bad_value("1 to 8 hexadecimal digits");
      out.serial_in_at = hex;
    } else if (name == "until-serial") {
      if (!needs_value()) return false;
      if (value.empty()) return bad_value("a text");
      out.until_serial = value;
    } else if (name == "serial-clock") {
      if (!needs_value()) return false;
      if (value == "overflow")
        out.serial_clock_overflow = true;
      else if (value == "flag")
        out.serial_clock_overflow = false;
      else
        return bad_value("overflow or flag");
    } else if (name == "serial-pty") {
      if (!flag(out.serial_pty)) return false;
    } else if (name == "vcd") {
      if (!needs_value()) return false;
      if (value.empty()) return bad_value("a file name");
      out.vcd = value;
    } else if (name == "crystal") {
      if (!needs_value()) return false;
      uint64_t hz = 0;
      if (!parse_decimal(value, hz) || hz == 0 || hz > 1000000000) return bad_value("a frequency in Hz, 1 to 1000000000");
      out.crystal = hz;
    } else if (name == "save-env") {
      if (!needs_value()) return false;
      if (value.empty()) return bad_value("a file name");
      out.save_env = value;
    } else {
      error = "korvan: unknown option '" + whole + "' (see korvan --help)";
      return false;
    }
  }
  // Names mean something only with symbols; without them the words must be
  // addresses, as they always were.
  if (out.symbol_files.empty()) {
    auto bad_word = [&](const char* option, const std::string& text, const char* expected) {
      error = std::string("korvan: bad value in '--") + option + "=" + text + "' (expected " + expected + ")";
      return false;
    };
    if (out.until_pc && !out.until_pc->hex) return bad_word("until-pc", out.until_pc->text, "1 to 4 hexadecimal digits");
    for (const code_word& w : out.breaks)
      if (!w.hex) return bad_word("break", w.text, "1 to 4 hexadecimal digits");
    if (out.line_steps) {
      error = "korvan: source-line steps need --symbols";
      return false;
    }
    for (const dump_request& d : out.dumps)
      if (!d.symbol.empty()) {
        static const char* const space_names[] = {"iram", "sfr", "xram", "code", "arcnet", "nodes"};
        error = std::string("korvan: bad value in '--dump=") + space_names[static_cast<int>(d.space)] + ":" + d.symbol +
                "' (expected iram, sfr, xram, code or arcnet, optionally :FROM-TO; or nodes)";
        return false;
      }
  }
  if (out.batch && out.disasm) {
    error = "korvan: --batch and --disasm cannot be combined";
    return false;
  }
  return true;
}
