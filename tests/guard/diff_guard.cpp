// The differential guard: runs a corpus of programs through the batch mode
// of a korvan binary and records, or compares byte for byte, everything the
// runs leave behind: the trace, the stop report, the dumps, the log file
// and the saved environment.
//
// The corpus is the example program, the test programs and the benchmark
// loop, plus random programs made from a seed: timers 0, 1 and 2, the
// serial port and the interrupts set up at random and kept busy, random
// instructions of every kind (MOVX on the ARCNET register page among them),
// a stimulus file on the port pins and RAM, an ARCNET event file, and an
// environment file arming breakpoints, watchpoints and logpoints.
//
//   diff_guard KORVAN record|compare DIR [--small|--large] [--seeds=N] [--no-stderr]
//
// `record` writes DIR/NAME.golden for every case; `compare` runs every case
// and compares with DIR/NAME.golden, printing the first difference. The
// small corpus is the one the test suite compares with the committed golden
// set; the large one is run by hand against a set recorded from the code
// before a change. --no-stderr leaves the error stream out, for comparing
// across a change that only added messages there.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/instruction_info.h"

namespace {

// A small generator whose sequence is the same on every platform.
class random_source {
 public:
  explicit random_source(uint64_t seed) : state_(seed) { state_ = next() ^ next(); }
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }
  uint8_t byte() { return static_cast<uint8_t>(next()); }
  bool chance(unsigned percent) { return below(100) < percent; }

 private:
  uint64_t state_;
};

std::string hex2(unsigned v) {
  char t[8];
  std::snprintf(t, sizeof t, "%02X", v & 0xFFu);
  return t;
}

std::string hex4(unsigned v) {
  char t[8];
  std::snprintf(t, sizeof t, "%04X", v & 0xFFFFu);
  return t;
}

std::string hex8(unsigned long v) {
  char t[12];
  std::snprintf(t, sizeof t, "%08lX", v & 0xFFFFFFFFul);
  return t;
}

// --- Random programs. ---

constexpr uint16_t kBody = 0x0100;
constexpr uint16_t kSubroutine = 0x0500;
constexpr uint16_t kIsrBase = 0x0600;  // one 0x40-byte slot per source
constexpr uint8_t kSfrs[] = {0x80, 0x82, 0x83, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x90, 0x98, 0x99,
                             0xA0, 0xA8, 0xB0, 0xB8, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD, 0xD0, 0xE0, 0xF0};
constexpr uint8_t kBitSfrs[] = {0x80, 0x88, 0x90, 0x98, 0xA0, 0xA8, 0xB0, 0xB8, 0xC8, 0xD0, 0xE0, 0xF0};

enum class operand : uint8_t { imm, direct, bit, rel };

// The kinds of the operand bytes of a non-jump opcode, in order.
std::vector<operand> operand_kinds(uint8_t op) {
  const unsigned length = instruction_info[op].length;
  std::vector<operand> k;
  if (length == 1) return k;
  const uint8_t lo = op & 0x0F;
  const uint8_t hi = op >> 4;
  switch (op) {
    case 0x72:
    case 0x82:
    case 0x92:
    case 0xA0:
    case 0xA2:
    case 0xB0:
    case 0xB2:
    case 0xC2:
    case 0xD2: return {operand::bit};
    case 0x85: return {operand::direct, operand::direct};
    case 0x90: return {operand::imm, operand::imm};
    case 0x75: return {operand::direct, operand::imm};
    case 0x86:
    case 0x87:
    case 0xA6:
    case 0xA7:
    case 0xC0:
    case 0xD0: return {operand::direct};
    case 0x74:
    case 0x76:
    case 0x77: return {operand::imm};
    default: break;
  }
  if (lo == 0x2 && (hi == 4 || hi == 5 || hi == 6)) return {operand::direct};
  if (lo == 0x3 && (hi == 4 || hi == 5 || hi == 6)) return {operand::direct, operand::imm};
  if (lo == 0x4) return {operand::imm};
  if (lo == 0x5) return {operand::direct};
  if (lo >= 0x8 && (hi == 0x7)) return {operand::imm};
  if (lo >= 0x8 && (hi == 0x8 || hi == 0xA)) return {operand::direct};
  for (unsigned i = 1; i < length; ++i) k.push_back(operand::imm);
  return k;
}

uint8_t pick_direct(random_source& r) {
  if (r.chance(50)) return static_cast<uint8_t>(r.below(0x80));
  if (r.chance(90)) return kSfrs[r.below(sizeof kSfrs)];
  uint8_t a = static_cast<uint8_t>(0x80 | r.byte());
  return a == 0x81 ? 0x84 : a;  // the stack pointer stays the set-up's
}

uint8_t pick_bit(random_source& r) {
  if (r.chance(50)) return static_cast<uint8_t>(r.below(0x80));
  return static_cast<uint8_t>(kBitSfrs[r.below(sizeof kBitSfrs)] | r.below(8));
}

struct instruction {
  std::vector<uint8_t> bytes;
  int target = -1;  // index of the instruction jumped to, for the relative forms
  bool absolute = false;  // LJMP/AJMP to `target`
};

bool is_relative(uint8_t op) {
  return op == 0x80 || op == 0x40 || op == 0x50 || op == 0x60 || op == 0x70 || op == 0x20 || op == 0x30 || op == 0x10 ||
         (op >= 0xB4 && op <= 0xBF) || op == 0xD5 || (op >= 0xD8 && op <= 0xDF);
}

// One instruction that runs straight on, or (with `jumps`) a branch inside
// the body, a call of the subroutine, or a DJNZ loop back.
instruction random_instruction(random_source& r, bool jumps, bool in_handler, int index, int count) {
  for (;;) {
    uint8_t op = r.byte();
    instruction ins;
    if (is_control_transfer[op]) {
      if (!jumps) continue;
      if (is_relative(op)) {
        ins.bytes.push_back(op);
        for (unsigned i = 1; i + 1 < instruction_info[op].length; ++i)
          ins.bytes.push_back(op == 0xB5 || op == 0xD5 ? pick_direct(r) : op <= 0x30 ? pick_bit(r) : r.byte());
        ins.bytes.push_back(0);
        const bool back = (op == 0xD5 || op >= 0xD8) && r.chance(50) && index > 0;
        ins.target = back ? index - 1 - static_cast<int>(r.below(static_cast<unsigned>(index < 4 ? index : 4)))
                          : index + 1 + static_cast<int>(r.below(6));
        if (ins.target > count) ins.target = count;
        return ins;
      }
      if (op == 0x02 || (op & 0x1F) == 0x01) {
        ins.bytes = {op == 0x02 ? uint8_t{0x02} : uint8_t{0x01}, 0, 0};
        if (op != 0x02) ins.bytes.pop_back();
        ins.absolute = true;
        ins.target = index + 1 + static_cast<int>(r.below(6));
        if (ins.target > count) ins.target = count;
        return ins;
      }
      if (op == 0x12) return {{0x12, kSubroutine >> 8, kSubroutine & 0xFF}};
      if ((op & 0x1F) == 0x11) return {{0xB1, kSubroutine & 0xFF}};  // ACALL in page 0
      continue;  // RET, RETI, JMP @A+DPTR
    }
    if (in_handler && (op == 0xC0 || op == 0xD0)) continue;  // the handlers keep the stack
    // MOVX mostly at the ARCNET register page or its page number.
    if ((op == 0xE0 || op == 0xF0) && r.chance(70)) {
      const uint16_t dptr = r.chance(15) ? 0xFFFF : static_cast<uint16_t>(r.below(10));
      return {{0x90, static_cast<uint8_t>(dptr >> 8), static_cast<uint8_t>(dptr), op}};
    }
    ins.bytes.push_back(op);
    for (operand k : operand_kinds(op)) {
      switch (k) {
        case operand::direct: ins.bytes.push_back(pick_direct(r)); break;
        case operand::bit: ins.bytes.push_back(pick_bit(r)); break;
        default: ins.bytes.push_back(r.byte()); break;
      }
    }
    if (op == 0x90 && r.chance(60)) ins.bytes = {0x90, 0x00, static_cast<uint8_t>(r.below(10))};
    return ins;
  }
}

// Lays a list out from `at`, resolving the jumps; `count` (the index one past
// the last) is the instruction at `end`.
void lay_out(std::vector<uint8_t>& code, uint16_t at, std::vector<instruction>& list, uint16_t end) {
  std::vector<uint16_t> address(list.size() + 1);
  uint16_t a = at;
  for (std::size_t i = 0; i < list.size(); ++i) {
    address[i] = a;
    a = static_cast<uint16_t>(a + list[i].bytes.size());
  }
  address[list.size()] = end == 0 ? a : end;
  for (std::size_t i = 0; i < list.size(); ++i) {
    instruction& ins = list[i];
    if (ins.target >= 0) {
      const uint16_t to = address[static_cast<std::size_t>(ins.target)];
      if (ins.absolute && ins.bytes[0] == 0x02) {
        ins.bytes[1] = static_cast<uint8_t>(to >> 8);
        ins.bytes[2] = static_cast<uint8_t>(to);
      } else if (ins.absolute) {
        ins.bytes[0] = static_cast<uint8_t>(((to >> 8) & 7) << 5 | 0x01);
        ins.bytes[1] = static_cast<uint8_t>(to);
      } else {
        const int offset = to - (address[i] + static_cast<int>(ins.bytes.size()));
        ins.bytes.back() = static_cast<uint8_t>(offset);
      }
    }
    for (std::size_t k = 0; k < ins.bytes.size(); ++k) code[address[i] + k] = ins.bytes[k];
  }
}

struct generated {
  std::string hex, stimulus, arcnet, environment;
  std::vector<std::string> long_options;
};

std::string intel_hex(const std::vector<uint8_t>& code, const std::vector<bool>& used) {
  std::string out;
  for (std::size_t base = 0; base < code.size(); base += 16) {
    bool any = false;
    for (std::size_t i = base; i < base + 16; ++i) any = any || used[i];
    if (!any) continue;
    unsigned sum = 16u + static_cast<unsigned>((base >> 8) + (base & 0xFF));
    out += ":10" + hex4(static_cast<unsigned>(base)) + "00";
    for (std::size_t i = base; i < base + 16; ++i) {
      out += hex2(code[i]);
      sum += code[i];
    }
    out += hex2((0x100 - (sum & 0xFF)) & 0xFF) + "\n";
  }
  return out + ":00000001FF\n";
}

generated random_case(uint64_t seed) {
  random_source r(seed);
  std::vector<uint8_t> code(0x0800, 0x00);
  std::vector<bool> used(code.size(), false);
  auto mark = [&](uint16_t from, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) used[from + i] = true;
  };

  // Vectors: LJMP to each handler.
  code[0] = 0x02;
  code[1] = kBody >> 8;
  code[2] = kBody & 0xFF;
  mark(0, 3);
  static constexpr uint8_t kFlagClears[6][2] = {{0xC2, 0x89}, {0xC2, 0x8D}, {0xC2, 0x8B},
                                                {0xC2, 0x8F}, {0xC2, 0x99}, {0xC2, 0xCF}};
  for (int s = 0; s < 6; ++s) {
    const uint16_t vector = static_cast<uint16_t>(0x03 + 8 * s);
    const uint16_t handler = static_cast<uint16_t>(kIsrBase + 0x40 * s);
    code[vector] = 0x02;
    code[vector + 1u] = static_cast<uint8_t>(handler >> 8);
    code[vector + 2u] = static_cast<uint8_t>(handler & 0xFF);
    mark(vector, 3);
    std::vector<instruction> list;
    const int n = static_cast<int>(r.below(5));
    for (int i = 0; i < n; ++i) list.push_back(random_instruction(r, false, true, i, n));
    if (s == 4) {
      if (r.chance(85)) list.push_back({{0xC2, 0x99}});  // TI
      if (r.chance(85)) list.push_back({{0xC2, 0x98}});  // RI
    } else if (s == 5) {
      if (r.chance(85)) list.push_back({{0xC2, 0xCF}});  // TF2
      if (r.chance(85)) list.push_back({{0xC2, 0xCE}});  // EXF2
    } else if (r.chance(20)) {
      list.push_back({{kFlagClears[s][0], kFlagClears[s][1]}});
    }
    list.push_back({{0x32}});
    lay_out(code, handler, list, 0);
    mark(handler, 0x40);
  }

  // The subroutine.
  {
    std::vector<instruction> list;
    const int n = static_cast<int>(r.below(6));
    for (int i = 0; i < n; ++i) list.push_back(random_instruction(r, false, true, i, n));
    list.push_back({{0x22}});
    lay_out(code, kSubroutine, list, 0);
    mark(kSubroutine, 0x40);
  }

  // Set-up, then the body looping back to its start.
  std::vector<instruction> setup = {
      {{0x75, 0x81, 0x50}},
      {{0x75, 0x89, static_cast<uint8_t>(r.chance(60) ? 0x20 | (r.byte() & 0x0F) : r.byte())}},
      {{0x75, 0x8C, r.byte()}},
      {{0x75, 0x8A, r.byte()}},
      {{0x75, 0x8D, static_cast<uint8_t>(r.chance(50) ? 0xF0 | r.byte() : r.byte())}},
      {{0x75, 0x8B, r.byte()}},
      {{0x75, 0xCB, static_cast<uint8_t>(r.chance(60) ? 0xFF : r.byte())}},
      {{0x75, 0xCA, r.byte()}},
      {{0x75, 0xCD, static_cast<uint8_t>(r.chance(70) ? 0xF0 | r.byte() : r.byte())}},
      {{0x75, 0xCC, r.byte()}},
      {{0x75, 0x87, static_cast<uint8_t>(r.byte() & 0xC0)}},
      {{0x75, 0x98, static_cast<uint8_t>(r.byte() & 0xF0)}},
      {{0x75, 0xC8, static_cast<uint8_t>((r.byte() & (r.chance(70) ? 0x39 : 0x3B)) | (r.chance(80) ? 0x04 : 0x00))}},
      {{0x75, 0xB8, static_cast<uint8_t>(r.byte() & 0x3F)}},
      {{0x75, 0x88, static_cast<uint8_t>((r.byte() & 0x05) | (r.chance(85) ? 0x10 : 0) | (r.chance(85) ? 0x40 : 0))}},
      {{0x75, 0xA8,
        static_cast<uint8_t>(r.chance(90) ? 0x80 | (r.byte() & 0x3F) | (r.chance(70) ? 0x30 : 0) : r.byte())}},
      {{0x75, 0x99, r.byte()}},
  };
  std::vector<uint8_t> setup_bytes;
  for (const auto& ins : setup) setup_bytes.insert(setup_bytes.end(), ins.bytes.begin(), ins.bytes.end());
  for (std::size_t i = 0; i < setup_bytes.size(); ++i) code[kBody + i] = setup_bytes[i];
  const uint16_t loop = static_cast<uint16_t>(kBody + setup_bytes.size());
  std::vector<instruction> body;
  const int n = 20 + static_cast<int>(r.below(80));
  for (int i = 0; i < n; ++i) body.push_back(random_instruction(r, true, false, i, n));
  body.push_back({{0x02, static_cast<uint8_t>(loop >> 8), static_cast<uint8_t>(loop)}});
  lay_out(code, loop, body, 0);
  mark(kBody, 0x400);

  generated g;
  g.hex = intel_hex(code, used);

  // Stimulus on the pins of P1 and P3 and on RAM, at rising times.
  unsigned long t = 0;
  const int events = 5 + static_cast<int>(r.below(40));
  static constexpr uint8_t kStimulusBytes[] = {0x90, 0xB0, 0xB0, 0x30, 0x31, 0x45};
  for (int i = 0; i < events; ++i) {
    t += 0x10 + r.below(0x600);
    const uint8_t address = kStimulusBytes[r.below(sizeof kStimulusBytes)];
    switch (r.below(4)) {
      case 0: g.stimulus += "1," + hex8(t) + "," + hex2(address) + "," + hex2(r.byte()) + "\n"; break;
      case 1: {
        g.stimulus += "2," + hex8(t) + "," + hex2(address) + ",";
        for (int b = 0; b < 8; ++b) g.stimulus += "01xX"[r.below(4)];
        g.stimulus += "\n";
        break;
      }
      case 2: g.stimulus += "; a comment\n"; break;
      default:
        g.stimulus += "3," + hex8(t) + "," + (r.chance(70) ? "B0" : "90") + "," + hex2(r.below(8)).substr(1) + "," +
                      std::to_string(r.below(2)) + "\n";
        break;
    }
  }
  if (r.chance(10)) g.stimulus += "3," + hex8(t + 0x100) + ",B0,9,0\n";  // a bad line ends the file

  for (int i = 0; i < 6; ++i) {
    g.arcnet += "1," + hex8(0x40 + 0x200ul * static_cast<unsigned>(i)) + "," + hex2(r.below(3));
    for (int k = 0; k < 11; ++k) g.arcnet += "," + hex2(r.byte());
    g.arcnet += "\n";
  }

  // Environment: logpoints on bytes the program changes; in one case of
  // three also breakpoints and watchpoints, which end the run when hit.
  const bool stops = seed % 3 == 0;
  g.environment = "prog.hex\nstim.inp\nlog.out\n";
  for (int i = 0; i < 16; ++i) {
    if (stops && r.chance(20))
      g.environment += hex4(kBody + r.below(0x100)) + " FF\n";
    else
      g.environment += r.chance(50) ? "not_in_use\n" : hex4(r.below(0x10000)) + " 00\n";
  }
  auto watched = [&](int space) -> unsigned {
    switch (space) {
      case 0: return r.below(0x80);
      case 1: return kSfrs[r.below(sizeof kSfrs)];
      case 2: return r.below(12) == 11 ? 0xFFFF : r.below(10);
      default: return r.below(0x800);
    }
  };
  for (int table = 0; table < 2; ++table) {
    for (int i = 0; i < 16; ++i) {
      const bool arm = table == 1 ? r.chance(70) : stops && r.chance(15);
      const unsigned address = watched(i / 4);
      g.environment += hex4(address) + (arm ? " FF\n" : " 00\n");
    }
  }
  g.environment += hex2(r.byte() & 0x3F);
  if (r.chance(20)) g.long_options.push_back("--stop-at-nop");
  if (r.chance(20)) g.long_options.push_back("--stop-at-stack-overflow");
  return g;
}

// --- Running korvan. ---

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

bool file_exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Runs korvan in `dir` with its output going to files there; the exit status.
int run_in(const std::string& korvan, const std::string& dir, const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    std::string exe = korvan;
    argv.push_back(exe.data());
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct corpus_case {
  std::string name;
  std::string hex_path;  // a program of the tree, or empty for a generated one
  uint64_t seed = 0;
};

struct sizes {
  int trace_steps;
  int long_steps;
};

// Everything one case leaves behind, as one text.
std::string run_case(const std::string& korvan, const corpus_case& c, const sizes& s, const std::string& dir,
                     bool with_stderr) {
  // A program of the tree gets the stimulus, network events and environment
  // of a generated case.
  generated g = random_case(c.seed);
  if (!c.hex_path.empty()) g.hex = read_file(c.hex_path);
  for (const char* f : {"log.out", "log2.out", "saved.env"}) std::remove((dir + "/" + f).c_str());
  write_file(dir + "/prog.hex", g.hex);
  write_file(dir + "/stim.inp", g.stimulus);
  write_file(dir + "/net.inp", g.arcnet);
  write_file(dir + "/armed.env", g.environment);

  std::string result;
  auto record = [&](const std::string& title, const std::vector<std::string>& args,
                    const std::vector<const char*>& files) {
    const int status = run_in(korvan, dir, args);
    result += "== " + title + ":";
    for (const auto& a : args) result += " " + a;
    result += "\n-- exit " + std::to_string(status) + "\n-- stdout\n" + read_file(dir + "/stdout.txt");
    if (with_stderr) result += "-- stderr\n" + read_file(dir + "/stderr.txt");
    for (const char* f : files) {
      const std::string path = dir + "/" + f;
      result += std::string("-- file ") + f + (file_exists(path) ? "\n" + read_file(path) : " (none)\n");
    }
  };
  const std::vector<std::string> dumps = {"--dump=iram", "--dump=sfr", "--dump=xram:0000-003F",
                                          "--dump=xram:FFF0-FFFF"};
  std::vector<std::string> trace = {"--batch",
                                    "-hprog.hex",
                                    "-istim.inp",
                                    "-olog.out",
                                    "--arcnet-input=net.inp",
                                    "--trace",
                                    "--log-select=3F",
                                    "--steps=" + std::to_string(s.trace_steps),
                                    "--dump=nodes"};
  trace.insert(trace.end(), dumps.begin(), dumps.end());
  record("trace", trace, {"log.out"});

  std::vector<std::string> armed = {"--batch",
                                    "-earmed.env",
                                    "-hprog.hex",
                                    "-istim.inp",
                                    "-olog.out",
                                    "--steps=" + std::to_string(s.long_steps),
                                    "--save-env=saved.env"};
  armed.insert(armed.end(), g.long_options.begin(), g.long_options.end());
  armed.insert(armed.end(), dumps.begin(), dumps.end());
  armed.push_back("--dump=arcnet");
  std::remove((dir + "/log.out").c_str());
  record("armed", armed, {"log.out", "saved.env"});

  // The same length with every interrupt start logged and nothing armed.
  std::vector<std::string> plain = {"--batch",    "-hprog.hex",      "-istim.inp",
                                    "-olog2.out", "--log-select=3F", "--steps=" + std::to_string(s.long_steps)};
  plain.insert(plain.end(), dumps.begin(), dumps.end());
  record("interrupts", plain, {"log2.out"});
  return result;
}

// The run modes beside the plain run, each on programs of the tree: till-
// clock runs (across the clock's wrap in the large corpus only, as reaching
// it takes over a thousand million steps), source-line steps, the serial
// line and the waveform file.
struct feature_run {
  std::vector<std::string> args;
  std::vector<const char*> files;  // left behind in the scratch directory
};

struct feature_case {
  std::string name;
  std::vector<feature_run> runs;
  bool large_only = false;
};

// A loop of MUL AB (four cycles each) closed by an SJMP: the quickest way
// round the 32-bit clock.
const char kMulLoopHex[] =
    ":09000000A4A4A4A4A4A4A480F704\n"
    ":00000001FF\n";

std::vector<feature_case> feature_cases(const std::string& src) {
  const std::string counter = "-h" + src + "/examples/counter.hex";
  const std::string echo = "-h" + src + "/examples/echo.hex";
  const std::string ticker = "-h" + src + "/examples/ticker.ihx";
  const std::string cdb = "--symbols=" + src + "/examples/ticker.cdb";
  const std::string busy = "-h" + src + "/bench/periph/step_loop.hex";
  const std::string serial = "-h" + src + "/tests/batch/programs/serial.hex";
  const std::string tf1 = "-h" + src + "/tests/batch/programs/hello_tf1.hex";
  return {
      {"feature_till_clock",
       {{{"--batch", counter, "--until-clock=00000100", "--trace"}, {}},
        {{"--batch", counter, "--until-clock=00000000"}, {}},
        {{"--batch", busy, "--until-clock=00123457", "-olog.out", "--log-select=3F", "--dump=iram"}, {"log.out"}},
        {{"--batch", busy, "--until-clock=00123457", "--steps=1000"}, {}}}},
      {"feature_till_clock_wrap",
       // The clock moves in even steps: it never shows FFFFFFFF, and the
       // step that passes it wraps.
       {{{"--batch", "-hmul.hex", "--until-clock=FFFFFFFF", "--dump=sfr:80-FF"}, {}}},
       true},
      {"feature_line_steps",
       {{{"--batch", ticker, cdb, "--step-over-lines=12", "--steps=100000", "--trace"}, {}},
        {{"--batch", ticker, cdb, "--step-into-lines=14", "--steps=100000", "--trace"}, {}},
        {{"--batch", ticker, cdb, "--step-over-lines=60", "--steps=200000", "--dump=iram"}, {}},
        {{"--batch", ticker, cdb, "--step-into-lines=60", "--steps=200000", "--dump=iram"}, {}}}},
      {"feature_serial",
       {{{"--batch", echo, "--serial-in=serial.in", "--serial-in-at=00009C40", "--serial-out=-",
          "--until-serial=world\n", "--steps=5000000"},
         {}},
        {{"--batch", echo, "--serial-in=serial.in", "--serial-out=serial.out", "--steps=3000000", "--dump=iram"},
         {"serial.out"}},
        {{"--batch", serial, "--serial-out=-", "--steps=4000", "--trace"}, {}},
        {{"--batch", tf1, "--serial-out=-", "--steps=400000"}, {}},
        {{"--batch", tf1, "--serial-out=-", "--serial-clock=overflow", "--until-serial=lo", "--steps=400000"}, {}}}},
      {"feature_waveform",
       {{{"--batch", serial, "--vcd=wave.vcd", "--steps=3000"}, {"wave.vcd"}},
        {{"--batch", tf1, "--serial-clock=overflow", "--vcd=wave.vcd", "--crystal=24000000", "--until-serial=H"},
         {"wave.vcd"}},
        {{"--batch", echo, "--serial-in=serial.in", "--vcd=wave.vcd", "--serial-out=serial.out", "--steps=60000"},
         {"wave.vcd", "serial.out"}},
        {{"--batch", busy, "--vcd=wave.vcd", "--steps=20000"}, {"wave.vcd"}}}},
  };
}

std::string run_feature(const std::string& korvan, const feature_run& run, const std::string& dir, bool with_stderr) {
  write_file(dir + "/mul.hex", kMulLoopHex);
  write_file(dir + "/serial.in", "hello\rwor\bld\rworld\r");
  std::string result;
  for (const char* f : run.files) std::remove((dir + "/" + f).c_str());
  const int status = run_in(korvan, dir, run.args);
  result += "==";
  // The tree's own paths would tie the golden set to one checkout.
  for (std::string a : run.args) {
    const std::size_t at = a.find(KORVAN_SOURCE_DIR);
    if (at != std::string::npos) a.replace(at, std::strlen(KORVAN_SOURCE_DIR), "SRC");
    result += " " + a;
  }
  result += "\n-- exit " + std::to_string(status) + "\n-- stdout\n" + read_file(dir + "/stdout.txt");
  if (with_stderr) result += "-- stderr\n" + read_file(dir + "/stderr.txt");
  for (const char* f : run.files) {
    const std::string path = dir + "/" + f;
    result += std::string("-- file ") + f + (file_exists(path) ? "\n" + read_file(path) : " (none)\n");
  }
  return result;
}

// A case's text as it is kept: in full up to `cap` bytes; past that the
// first `cap` bytes and a 64-bit FNV-1a hash of the whole, so that a run of
// millions of steps is still compared in every byte without storing it.
std::string kept_form(const std::string& text, std::size_t cap) {
  if (text.size() <= cap) return text;
  uint64_t h = 0xCBF29CE484222325ull;
  for (const char ch : text) h = (h ^ static_cast<unsigned char>(ch)) * 0x100000001B3ull;
  std::size_t cut = text.rfind('\n', cap);
  cut = cut == std::string::npos ? cap : cut + 1;
  char tail[96];
  std::snprintf(tail, sizeof tail, "-- %zu bytes in all, hash %016llX\n", text.size(),
                static_cast<unsigned long long>(h));
  return text.substr(0, cut) + tail;
}

// Where two texts first differ, with the line and its neighbours.
std::string first_difference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  std::vector<std::string> context;
  for (int line = 1;; ++line) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "same lines, different line ends";
    if (ha != hb || la != lb) {
      std::string out = "line " + std::to_string(line) + ":\n";
      for (const auto& c : context) out += "    " + c + "\n";
      out += "  - " + (ha ? la : std::string("(end)")) + "\n  + " + (hb ? lb : std::string("(end)")) + "\n";
      return out;
    }
    context.push_back(la);
    if (context.size() > 4) context.erase(context.begin());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: diff_guard KORVAN record|compare DIR [--small|--large] [--seeds=N] [--no-stderr]\n");
    return 2;
  }
  // Absolute, as every run changes into the scratch directory.
  char* resolved = realpath(argv[1], nullptr);
  if (resolved == nullptr) {
    std::fprintf(stderr, "diff_guard: no korvan at %s\n", argv[1]);
    return 2;
  }
  const std::string korvan = resolved;
  std::free(resolved);
  const std::string mode = argv[2];
  const std::string golden = argv[3];
  bool large = false;
  bool with_stderr = true;
  int seeds = -1;
  for (int i = 4; i < argc; ++i) {
    if (std::strcmp(argv[i], "--large") == 0)
      large = true;
    else if (std::strcmp(argv[i], "--small") == 0)
      large = false;
    else if (std::strncmp(argv[i], "--seeds=", 8) == 0)
      seeds = std::atoi(argv[i] + 8);
    else if (std::strcmp(argv[i], "--no-stderr") == 0)
      with_stderr = false;
    else {
      std::fprintf(stderr, "diff_guard: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (mode != "record" && mode != "compare") {
    std::fprintf(stderr, "diff_guard: mode is record or compare\n");
    return 2;
  }
  const sizes s = large ? sizes{3000, 300000} : sizes{100, 3000};
  if (seeds < 0) seeds = large ? 400 : 16;
  const std::size_t cap = large ? 1u << 20 : 48u << 10;

  std::vector<corpus_case> cases;
  const std::string src = KORVAN_SOURCE_DIR;
  const char* const programs[] = {"examples/counter.hex",
                                  "tests/batch/programs/arith.hex",
                                  "tests/batch/programs/serial.hex",
                                  "tests/batch/programs/timer0.hex",
                                  "tests/core/programs/arith.hex",
                                  "tests/core/programs/sort.hex",
                                  "tests/chip/programs/serial_tx.hex",
                                  "tests/chip/programs/timer0_irq.hex",
                                  "bench/periph/step_loop.hex"};
  uint64_t fixed_seed = 1000;
  for (const char* p : programs) {
    std::string name = p;
    for (char& ch : name)
      if (ch == '/' || ch == '.') ch = '_';
    cases.push_back({name, src + "/" + p, fixed_seed++});
  }
  for (int i = 1; i <= seeds; ++i) cases.push_back({"random_" + std::to_string(i), "", static_cast<uint64_t>(i)});

  char scratch[] = "/tmp/diff_guard.XXXXXX";
  if (mkdtemp(scratch) == nullptr) {
    std::perror("diff_guard: mkdtemp");
    return 2;
  }
  if (mode == "record") mkdir(golden.c_str(), 0755);

  int failed = 0;
  std::size_t bytes = 0;
  // Records or compares one case's text; false when it cannot be written.
  auto settle = [&](const std::string& name, const std::string& whole) {
    const std::string text = kept_form(whole, cap);
    bytes += text.size();
    const std::string path = golden + "/" + name + ".golden";
    if (mode == "record") {
      if (write_file(path, text)) return true;
      std::fprintf(stderr, "diff_guard: cannot write %s\n", path.c_str());
      return false;
    }
    if (!file_exists(path)) {
      std::printf("%s: no golden file %s\n", name.c_str(), path.c_str());
      ++failed;
    } else if (const std::string want = read_file(path); want != text) {
      std::printf("%s: differs at %s", name.c_str(), first_difference(want, text).c_str());
      ++failed;
    }
    return true;
  };
  for (const corpus_case& c : cases)
    if (!settle(c.name, run_case(korvan, c, s, scratch, with_stderr))) return 2;
  for (const feature_case& c : feature_cases(src))
    for (std::size_t i = 0; i < c.runs.size() && (large || !c.large_only); ++i)
      if (!settle(c.name + "_" + std::to_string(i + 1), run_feature(korvan, c.runs[i], scratch, with_stderr))) return 2;
  for (const char* f : {"prog.hex", "stim.inp", "net.inp", "armed.env", "log.out", "log2.out", "saved.env",
                        "stdout.txt", "stderr.txt", "mul.hex", "serial.in", "serial.out", "wave.vcd"})
    std::remove((std::string(scratch) + "/" + f).c_str());
  rmdir(scratch);
  std::printf("%s %zu cases (%zu random), %zu bytes of output: %d differ\n", mode.c_str(), cases.size(),
              static_cast<std::size_t>(seeds), bytes, failed);
  return failed == 0 ? 0 : 1;
}
