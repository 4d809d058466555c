// End-to-end runs of the korvan binary in batch and listing mode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "run_korvan.h"

namespace {

// Many expected results below are this program's own addresses, code bytes and clock values, such
// as 0003 for the second instruction or 3F for the first change at 0030. Altering the example
// means working those results out again.
const std::string kCounter = std::string(KORVAN_SOURCE_DIR) + "/examples/counter.hex";

// A scratch file name of this test's own, so tests may run side by side.
std::string temp_path(const std::string& suffix) {
  // GoogleTest returns null here when no test is running, so the function may be called from
  // inside a test body only, not from a global initializer.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  // Names of parameterized tests contain slashes, which the path below would take as folders that
  // do not exist.
  for (char& c : name)
    if (c == '/') c = '_';
  // The process id keeps two runs of the same test apart. The name is the same for each call with
  // the same suffix in one test, so a test needing two files must pass two suffixes.
  return "/tmp/korvan_" + std::to_string(getpid()) + "_" + name + suffix;
}

// An environment file: three names, then the point lines given by index
// (breakpoints 0..15, watchpoints 16..31, logpoints 32..47) over free ones.
std::string environment(const std::string& hex, const std::string& input, const std::string& log,
                        const std::vector<std::pair<int, std::string>>& points, const std::string& selection = "00") {
  // Address 0000 with mark 00 is a free record. All 48 are written even when the caller gives no
  // points, because a record is known by its position: three name lines, 48 records and the
  // selection make 52 lines.
  std::vector<std::string> lines(48, "0000 00");
  // The index is not checked, so it must lie in 0..47. If an index is given twice, the later text
  // replaces the earlier one.
  for (const auto& [index, text] : points) lines[static_cast<size_t>(index)] = text;
  std::string s = hex + "\n" + input + "\n" + log + "\n";
  for (const auto& l : lines) s += l + "\n";
  // The selection closes the text without a line end, unlike the lines before it.
  return s + selection;
}

}  // namespace

struct bad_command_line {
  const char* what;
  std::vector<std::string> args;
  // GoogleTest finds this function by argument-dependent lookup and prints the case's name in its
  // messages instead of the raw bytes of the structure.
  friend void PrintTo(const bad_command_line& c, std::ostream* os) { *os << c.what; }
};

class BatchRejects : public ::testing::TestWithParam<bad_command_line> {};

// The contract for a refused command line: status 2, nothing at all on standard output, and a
// single line on standard error. A command line that printed a summary or a dump before failing
// would break it.
TEST_P(BatchRejects, WithOneLineOnStderrAndStatusTwo) {
  const korvan_result r = run_korvan(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  const auto lines = lines_of(r.err);
  // This has to be an ASSERT: with no error line at all, reading lines[0] below would go past the
  // end of the vector.
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_EQ(lines[0].rfind("korvan: ", 0), 0u) << lines[0];
}

// The range cases are valid at one end and wrong at the other: iram ends at 80, sfr starts at 80
// and arcnet ends at 03FF, so both ends must be checked. Breakpoints 1 to F, 10 and 11 make 17,
// one more than the 16 records. The lambda turns each case's name into part of the test name, so
// the names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    BadInput, BatchRejects,
    ::testing::Values(
        bad_command_line{"UnknownLongOption", {"--batch", "-h" + kCounter, "--frobnicate"}},
        bad_command_line{"UnknownLongOptionInteractive", {"--frobnicate"}},
        bad_command_line{"PcNotHex", {"--batch", "-h" + kCounter, "--until-pc=12G4"}},
        bad_command_line{"PcTooLong", {"--batch", "-h" + kCounter, "--until-pc=12345"}},
        bad_command_line{"NegativeSteps", {"--batch", "-h" + kCounter, "--steps=-1"}},
        bad_command_line{"StepsWithoutValue", {"--batch", "-h" + kCounter, "--steps"}},
        bad_command_line{"ClockTooLong", {"--batch", "-h" + kCounter, "--until-clock=123456789"}},
        bad_command_line{"FlagWithValue", {"--batch", "-h" + kCounter, "--trace=1"}},
        bad_command_line{"UnknownSpace", {"--batch", "-h" + kCounter, "--dump=flash"}},
        bad_command_line{"RangeBackwards", {"--batch", "-h" + kCounter, "--dump=iram:0010-0000"}},
        bad_command_line{"RangeWithoutDash", {"--batch", "-h" + kCounter, "--dump=iram:0010"}},
        bad_command_line{"LogSelectTooLong", {"--batch", "-h" + kCounter, "--log-select=100"}},
        bad_command_line{"BreakNotHex", {"--batch", "-h" + kCounter, "--break=xyz"}},
        bad_command_line{"DisasmRangeBad", {"--disasm=0100", "-h" + kCounter}},
        bad_command_line{"BatchAndDisasm", {"--batch", "--disasm", "-h" + kCounter}},
        bad_command_line{"MissingHexBatch", {"--batch", "-h/nonexistent/prog.hex"}},
        bad_command_line{"MissingHexDisasm", {"--disasm", "-h/nonexistent/prog.hex"}},
        bad_command_line{"EmptyHexName", {"--batch", "-h"}},
        bad_command_line{"MissingEnvironment", {"--batch", "-e/nonexistent/set.env"}},
        bad_command_line{"NameOver79", {"--batch", "-h/" + std::string(80, 'x') + ".hex"}},
        bad_command_line{"DumpPastTheInternalData", {"--batch", "-h" + kCounter, "--dump=iram:7C-83"}},
        bad_command_line{"DumpBelowTheSfrs", {"--batch", "-h" + kCounter, "--dump=sfr:0000-0087"}},
        bad_command_line{"DumpPastThePacketMemory", {"--batch", "-h" + kCounter, "--dump=arcnet:03FE-0400"}},
        bad_command_line{"NothingToRun", {"--batch"}},
        bad_command_line{"NothingToRunButALimit", {"--batch", "--steps=5", "--trace"}},
        bad_command_line{"SeventeenBreakpoints",
                         {"--batch", "-h" + kCounter, "--break=1", "--break=2", "--break=3", "--break=4", "--break=5",
                          "--break=6", "--break=7", "--break=8", "--break=9", "--break=A", "--break=B", "--break=C",
                          "--break=D", "--break=E", "--break=F", "--break=10", "--break=11"}}),
    [](const auto& test_case) { return std::string(test_case.param.what); });

TEST(Batch, HelpListsEveryOptionAndVersionIs32) {
  const korvan_result help = run_korvan({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"-h",
                             "-i",
                             "-o",
                             "-e",
                             "-d",
                             "-8",
                             "--batch",
                             "--disasm",
                             "--help",
                             "--version",
                             "--steps=",
                             "--until-pc=",
                             "--until-clock=",
                             "--trace",
                             "--dump=",
                             "--break=",
                             "--stop-at-nop",
                             "--stop-at-stack-overflow",
                             "--log-select=",
                             "--save-env=",
                             "--arcnet-input=",
                             "--arcnet-output="})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  const korvan_result version = run_korvan({"--version"});
  EXPECT_EQ(version.status, 0);
  // The macro must expand to a string literal, since it is joined to its neighbours at compile
  // time. The expected text thus follows the build's version and needs no edit here.
  EXPECT_EQ(version.out, "korvan " KORVAN_VERSION "\n");
}

// The address is compared before the first instruction is executed. If it were compared only after
// a step, this run would go past 0000 and the clock would no longer be zero.
TEST(Batch, UntilPcAtTheStartExecutesNothing) {
  const korvan_result r = run_korvan({"--batch", "-h" + kCounter, "--until-pc=0000"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "stop: pc\nPC=0000 SC=00000000\n");
}

TEST(Batch, StepsAndClockLimits) {
  EXPECT_EQ(run_korvan({"--batch", "-h" + kCounter, "--steps=0"}).out, "stop: steps\nPC=0000 SC=00000000\n");
  // The first instruction takes two machine cycles and the second takes one, so two steps leave
  // the clock at 3 and the program counter at 0005.
  EXPECT_EQ(run_korvan({"--batch", "-h" + kCounter, "--steps=2"}).out, "stop: steps\nPC=0005 SC=00000003\n");
  // The clock stop comes after the step that reaches the value: 2, 3, 5.
  EXPECT_EQ(run_korvan({"--batch", "-h" + kCounter, "--until-clock=4"}).out, "stop: clock\nPC=0008 SC=00000005\n");
}

TEST(Batch, TraceLinesShowTheClockBeforeAndTheRegistersAfter) {
  // The first row already shows SP=50, the result of its own instruction, while its clock is still
  // 0. The third row starts at clock 3, and its two cycles appear only in the summary's SC of 5.
  const korvan_result r = run_korvan({"--batch", "-h" + kCounter, "--steps=3", "--trace"});
  EXPECT_EQ(r.out,
            "00000000  0000   758150     mov   SP,#50 | A=00 B=00 PSW=00 SP=50 DPTR=0000\n"
            "00000002  0003   7F00       mov   R7,#00 | A=00 B=00 PSW=00 SP=50 DPTR=0000\n"
            "00000003  0005   753000     mov   30,#00 | A=00 B=00 PSW=00 SP=50 DPTR=0000\n"
            "stop: steps\n"
            "PC=0008 SC=00000005\n");
}

// A dump prints exactly the bytes asked for, eight to a row from the first,
// the last row with what is left; a whole space goes to its last byte (the
// internal data's 80 among them).
TEST(Batch, DumpsPrintExactlyTheBytesAskedFor) {
  const auto iram = lines_of(run_korvan({"--batch", "-h" + kCounter, "--steps=1", "--dump=iram"}).out);
  // Two summary lines come first. Addresses 00 to 80 are 129 bytes, which makes 16 full rows and a
  // last row holding one byte.
  ASSERT_EQ(iram.size(), 2u + 17u);
  EXPECT_EQ(iram[2], "0000   00 00 00 00 00 00 00 00");
  EXPECT_EQ(iram.back(), "0080   00");
  // No step is run, so the row at 80 shows the reset values, with SP at 07. The cases further down
  // run one step and therefore see SP at 50.
  const auto sfr = lines_of(run_korvan({"--batch", "-h" + kCounter, "--steps=0", "--dump=sfr"}).out);
  ASSERT_EQ(sfr.size(), 2u + 16u);
  EXPECT_EQ(sfr[2], "0080   FF 07 00 00 00 00 00 00");
  EXPECT_EQ(sfr.back().substr(0, 4), "00F8");

  struct case_ {
    const char* dump;
    const char* rows;
  };
  // Rows count from the requested start and are not aligned to multiples of eight: 31-3A is ten
  // bytes, so the second row starts at 39 and holds two. The ranges ending at FFFF check that
  // printing stops there, where the next address no longer fits in 16 bits. An arcnet dump puts a
  // row of 15 values before the memory bytes.
  const case_ cases[] = {
      {"xram:FFFC-FFFF", "FFFC   00 00 00 00\n"},
      {"sfr:F9-FF", "00F9   00 00 00 00 00 00 00\n"},
      {"sfr:80-87", "0080   FF 50 00 00 00 00 00 00\n"},
      {"iram:80-80", "0080   00\n"},
      {"iram:7C-80", "007C   00 00 00 00 00\n"},
      {"code:FFFF-FFFF", "FFFF   00\n"},
      {"iram:31-3A", "0031   00 00 00 00 00 00 00 00\n0039   00 00\n"},
      {"code:0001-0009", "0001   81 50 7F 00 75 30 00 75\n0009   31\n"},
      {"xram:FFF0-FFFF", "FFF0   00 00 00 00 00 00 00 00\nFFF8   00 00 00 00 00 00 00 00\n"},
      {"arcnet:03FF-03FF", "F1 00 00 FF C0 00 00 FF 18 00 00 00 00 FF 00\n03FF   00\n"},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.dump);
    const korvan_result r = run_korvan({"--batch", "-h" + kCounter, "--steps=1", std::string("--dump=") + c.dump});
    EXPECT_EQ(r.status, 0) << r.err;
    // The whole output is compared, so an extra row, a missing row or a trailing blank fails the
    // case as well.
    EXPECT_EQ(r.out, std::string("stop: steps\nPC=0003 SC=00000002\n") + c.rows);
  }
}

TEST(Batch, DisasmListsOneInstructionPerLine) {
  // The end of the range limits where an instruction may start, not where it ends: the one at 0008
  // is listed although its bytes reach 000A.
  const korvan_result r = run_korvan({"--disasm=0000-0008", "-h" + kCounter});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            " 0000   758150     mov   SP,#50\n"
            " 0003   7F00       mov   R7,#00\n"
            " 0005   753000     mov   30,#00\n"
            " 0008   753100     mov   31,#00\n");
  // The default range is 0000-00FF; the last line starts at or below 00FF.
  const auto lines = lines_of(run_korvan({"--disasm", "-h" + kCounter}).out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().substr(0, 5), " 0000");
  EXPECT_LE(std::stoul(lines.back().substr(1, 4), nullptr, 16), 0xFFu);
  // Column 0 is a blank, so the address is read from column 1. An 8051 instruction has at most
  // three bytes, so a complete listing must have its last start close to 00FF; the bound F0 leaves
  // some room.
  EXPECT_GT(std::stoul(lines.back().substr(1, 4), nullptr, 16), 0xF0u);
}

TEST(Batch, AssembledProgramEndsWithItsResults) {
  const korvan_result r = run_korvan({"--batch", "-h" + program_path("arith.hex"), "--until-pc=0028",
                                      "--dump=iram:0040-0057", "--dump=sfr:0080-0087", "--dump=sfr:00D0-00F7"});
  EXPECT_EQ(r.status, 0);
  const auto lines = lines_of(r.out);
  // The row counts follow the order of the dump options: 24 bytes give three rows, 8 give one and
  // 40 give five. That places D0 at index 6, E0 at 8 and F0 at 10.
  ASSERT_EQ(lines.size(), 2u + 3u + 1u + 5u);
  EXPECT_EQ(lines[0], "stop: pc");
  EXPECT_EQ(lines[1].substr(0, 7), "PC=0028");
  EXPECT_EQ(lines[2], "0040   09 19 31 79 A9 00 00 00");
  EXPECT_EQ(lines[4], "0050   12 21 0E 02 00 00 00 00");
  EXPECT_EQ(lines[5], "0080   FF 60 2E 00 00 00 00 00");  // SP, DPTR = table
  EXPECT_EQ(lines[6], "00D0   00 00 00 00 00 00 00 00");  // PSW: DIV cleared CY and OV
  // DIV leaves the quotient in A and the remainder in B. The values 0E and 02 are also the third
  // and fourth bytes of the row at 0050.
  EXPECT_EQ(lines[8], "00E0   0E 00 00 00 00 00 00 00");  // A
  EXPECT_EQ(lines[10], "00F0   02 00 00 00 00 00 00 00");  // B
}

TEST(Batch, TimerInterruptsWrittenToTheLogFile) {
  const std::string log = temp_path(".out");
  // A log left behind by an earlier run must not be counted as output of this one.
  std::remove(log.c_str());
  const korvan_result r = run_korvan({"--batch", "-h" + program_path("timer0.hex"), "-o" + log, "--log-select=02",
                                      "--until-clock=400", "--dump=iram:0030-0037"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto out = lines_of(r.out);
  ASSERT_EQ(out.size(), 3u);
  // A dump row has a four-digit address and three blanks before its first byte, so column 7 holds
  // the byte at 0030, the handler's count.
  const unsigned counted = static_cast<unsigned>(std::stoul(out[2].substr(7, 2), nullptr, 16));

  const auto lines = lines_of(read_file(log));
  std::remove(log.c_str());
  ASSERT_GE(lines.size(), 9u);  // about 0x400 / 100 overflows
  // Each entry runs the handler's INC once, unless the run ended right after the last entry.
  EXPECT_TRUE(counted == lines.size() || counted + 1 == lines.size()) << counted;
  unsigned long previous = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].substr(8), "   Timer 0 Interrupt handler started");
    const unsigned long clock = std::stoul(lines[i].substr(0, 8), nullptr, 16);
    // The first entry has no predecessor to measure from. For the others the subtraction is
    // unsigned, so a clock running backwards gives a huge difference and fails the upper bound.
    if (i > 0) {
      // 100 machine cycles per overflow, give or take the instruction that saw it.
      EXPECT_GE(clock - previous, 98u);
      EXPECT_LE(clock - previous, 102u);
    }
    previous = clock;
  }
  // Without the selection bit the same run writes nothing.
  run_korvan({"--batch", "-h" + program_path("timer0.hex"), "-o" + log, "--until-clock=400"});
  EXPECT_EQ(read_file(log), "");
  std::remove(log.c_str());
}

TEST(Batch, SerialTransmitShowsTheFrameOnTxd) {
  // A logpoint on P3 writes a line for every change of the TXD pin.
  const std::string env = temp_path(".env");
  const std::string log = temp_path(".out");
  std::remove(log.c_str());
  // The position of a record also decides which memory it watches: index 32 is used for internal
  // data in a later test, while 36 reports an SFR. The program name is left empty because -h
  // supplies it, but the log name comes from here.
  write_file(env, environment("", "", log, {{32 + 4, "00B0 FF"}}));
  const korvan_result r = run_korvan({"--batch", "-h" + program_path("serial.hex"), "-e" + env, "--until-pc=005A"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines_of(r.out)[0], "stop: pc");
  const auto lines = lines_of(read_file(log));
  std::remove(log.c_str());
  std::remove(env.c_str());
  // The first line: a record loaded from a file starts with a current value of 00.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].substr(8), "   SFR P3 has been changed from 00 to FF");
  // 0x41 least significant bit first: start 0, 1, 0 0 0 0 0, 1, 0, stop 1.
  const char* expected_changes[] = {"FF to FD", "FD to FF", "FF to FD", "FD to FF", "FF to FD", "FD to FF"};
  // Entries 0 and 1 are not read by the loop: the first change has nothing before it, and the
  // second defines the bit time. Entry 3 covers the five zero bits in a row, so that gap must be 5
  // * 256 = 1280 cycles.
  const unsigned bits_before[] = {0, 1, 1, 5, 1, 1};  // bit times since the previous change
  unsigned long start = 0;
  unsigned long bit_time = 0;
  // Index 0 is the initial load of the record and not an edge on the pin, so the edges start at 1.
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].substr(8), std::string("   SFR P3 has been changed from ") + expected_changes[i - 1]);
    const unsigned long clock = std::stoul(lines[i].substr(0, 8), nullptr, 16);
    if (i == 1) {
      start = clock;
    } else if (i == 2) {
      bit_time = clock - start;
      EXPECT_EQ(bit_time, 16u * 16u);  // 16 ticks of 16 machine cycles each
    } else {
      EXPECT_EQ(clock - start, bits_before[i - 1] * bit_time);
    }
    // From here on the variable holds the clock of the latest change, not of the start bit. Each
    // check therefore measures one gap, and an error in one bit does not carry into the next.
    start = clock;
  }
}

TEST(Batch, EnvironmentBreakpointStopsAndLogpointWrites) {
  // Breakpoint at `inc r7` (001B) after the first pass through the loop,
  // logpoint on the running sum at 0x30.
  const std::string env = temp_path(".env");
  const std::string log = temp_path(".out");
  std::remove(log.c_str());
  write_file(env, environment(kCounter, "", log, {{0, "001B FF"}, {32, "0030 FF"}}));
  // No limit is given, so the breakpoint is what ends this run.
  const korvan_result r = run_korvan({"--batch", "-e" + env});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto out = lines_of(r.out);
  ASSERT_EQ(out.size(), 4u) << r.out;
  EXPECT_EQ(out[0], "stop: BREAKPOINT");
  EXPECT_EQ(out[1], "Breakpoint Detection");
  EXPECT_EQ(out[2], "At address 001B hex");
  EXPECT_EQ(out[3].substr(0, 8), "PC=001B ");
  const auto lines = lines_of(read_file(log));
  // The program first writes 00 to 0030, which already holds 00. That is no change and logs
  // nothing, so the first sum is the only line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(8), "   Internal Data address 0030 hex has been changed from 00 to 3F");
  std::remove(log.c_str());
  std::remove(env.c_str());
}

TEST(Batch, SeveralStopsInOneStepNameTheFirstAndListAllMessages) {
  // `mov 0x30, a` at 0025 changes the watched byte, and the next pc 0027 is a breakpoint.
  const std::string env = temp_path(".env");
  write_file(env, environment(kCounter, "", "", {{3, "0027 FF"}, {16, "0030 FF"}}));
  const korvan_result r = run_korvan({"--batch", "-e" + env});
  const auto out = lines_of(r.out);
  // One stop line, two lines for each of the two detections and the summary make six. The
  // breakpoint's message comes before the watchpoint's.
  ASSERT_EQ(out.size(), 6u) << r.out;
  EXPECT_EQ(out[0], "stop: BREAKPOINT");
  EXPECT_EQ(out[1], "Breakpoint Detection");
  EXPECT_EQ(out[2], "At address 0027 hex");
  EXPECT_EQ(out[3], "Watchpoint Detection");
  EXPECT_EQ(out[4], "Internal Data at 0030 hex");
  // The stop wins over a clock limit reached in the same step.
  const std::string clock = out[5].substr(out[5].find("SC=") + 3);
  // SC is printed in hexadecimal, as the option expects, so the text can be passed back unchanged.
  // The limit then falls on the very step that hits both points, and the output must stay
  // identical.
  const korvan_result limited = run_korvan({"--batch", "-e" + env, "--until-clock=" + clock});
  EXPECT_EQ(limited.out, r.out);
  std::remove(env.c_str());
}

TEST(Batch, NopAndStackStops) {
  const std::string hex = temp_path(".hex");
  // MOV A,#1, then empty code memory.
  write_file(hex, ":020000007401FF\n");
  // Empty code memory reads as 00, the opcode of NOP. The run stops in front of it, so the clock
  // holds only the one cycle of MOV.
  EXPECT_EQ(run_korvan({"--batch", "-h" + hex, "--stop-at-nop"}).out,
            "stop: NOP !!!\nNOP instruction Detection\nAt address 0002 hex\nPC=0002 SC=00000001\n");
  // MOV SP,#7E; PUSH ACC; PUSH ACC -> SP = 80. The stack stop suppresses the NOP stop.
  write_file(hex, ":0700000075817EC0E0C0E0FF\n");
  // SP goes from 7E to 7F to 80, and the second push triggers the stop. Three instructions of two
  // cycles each give SC=6. The byte at 0007 is empty, so both stop conditions hold at the same
  // time.
  EXPECT_EQ(run_korvan({"--batch", "-h" + hex, "--stop-at-nop", "--stop-at-stack-overflow"}).out,
            "stop: STACK !!\nStack overflow detected\nAt address 0007 hex\nPC=0007 SC=00000006\n");
  std::remove(hex.c_str());
}

TEST(Batch, BreakOptionsAndSaveEnv) {
  const std::string env = temp_path(".env");
  const korvan_result r =
      run_korvan({"--batch", "-h" + kCounter, "--break=0017", "--break=14", "--log-select=3", "--save-env=" + env});
  EXPECT_EQ(lines_of(r.out)[0], "stop: BREAKPOINT");
  EXPECT_EQ(lines_of(r.out)[2], "At address 0014 hex");
  const auto lines = lines_of(read_file(env));
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[0], kCounter);
  // Records are filled in the order of the options, not by address or by which is hit first: 0017
  // comes first although the run stops at 0014. Short values are saved at full width, 14 as 0014
  // and 3 as 03.
  EXPECT_EQ(lines[3], "0017 FF");
  EXPECT_EQ(lines[4], "0014 FF");
  EXPECT_EQ(lines[5], "0000 00");
  EXPECT_EQ(lines[51], "03");
  std::remove(env.c_str());
}

TEST(Batch, InputEventsAndNetworkEvents) {
  const std::string input = temp_path(".inp");
  const std::string arcnet = temp_path(".arc");
  write_file(input, "; P1 := 55 at clock 10\n1,00000010,90,55\n");
  write_file(arcnet, "1,00000010,01,00,0E,00,00,00,18,00,05,00,00,00\n");
  const korvan_result r =
      run_korvan({"--batch", "-h" + program_path("timer0.hex"), "-i" + input, "--arcnet-input=" + arcnet,
                  "--until-clock=20", "--dump=sfr:0090-0097", "--dump=nodes", "--dump=arcnet:0000-0007"});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = lines_of(r.out);
  // After the two summary lines come one SFR row, two node rows, and for arcnet its leading row
  // and one row of memory.
  ASSERT_EQ(lines.size(), 2u + 1u + 2u + 2u);
  EXPECT_EQ(lines[2], "0090   55 00 00 00 00 00 00 00");
  EXPECT_EQ(lines[3], "F1 00 00 FF C0 00 00 FF 18 00 00 00 00 FF 00");
  EXPECT_EQ(lines[4], "F1 00 00 0E 00 00 00 FF 18 00 05 00 00 FF 00");
  // Fifteen two-digit values with single blanks between them take 15 * 3 - 1 = 44 characters. Only
  // the length of this row is checked.
  EXPECT_EQ(lines[5].size(), 15u * 3u - 1u);
  EXPECT_EQ(lines[6], "0000   00 00 00 00 00 00 00 00");
  std::remove(input.c_str());
  std::remove(arcnet.c_str());
}

TEST(Batch, CtrlCEndsALimitlessRunWithTheSummary) {
  // How many steps run before the interrupt differs from run to run, so only the last two lines
  // can be checked. They show that the summary still follows the trace and that the status stays
  // 0.
  const korvan_result r = run_korvan({"--batch", "-h" + kCounter, "--trace"}, true);
  EXPECT_EQ(r.status, 0);
  const auto lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "stop: interrupt");
  EXPECT_EQ(lines.back().substr(0, 3), "PC=");
}
