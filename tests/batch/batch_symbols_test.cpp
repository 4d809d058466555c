// Batch runs of the C example with its symbols: names in place of addresses
// on the command line, names in the trace and the listing, and nothing of it
// without --symbols.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_korvan.h"

namespace {

const std::string kExamples = std::string(KORVAN_SOURCE_DIR) + "/examples/";
const std::string kHex = "-h" + kExamples + "ticker.ihx";
const std::string kCdb = "--symbols=" + kExamples + "ticker.cdb";
const std::string kMap = "--symbols=" + kExamples + "ticker.map";
// From ticker.map: where the linker put them.
constexpr const char* kMainAddress = "00B8";
constexpr const char* kRememberAddress = "0086";

std::string pc_line(const korvan_result& r) {
  for (const std::string& l : lines_of(r.out))
    if (l.rfind("PC=", 0) == 0) return l.substr(3, 4);
  return {};
}

TEST(BatchSymbols, BreakAndUntilPcByName) {
  for (const std::string& symbols : {kCdb, kMap}) {
    SCOPED_TRACE(symbols);
    korvan_result r = run_korvan({"--batch", kHex, symbols, "--break=main", "--steps=100000"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("stop: BREAKPOINT"), std::string::npos) << r.out;
    EXPECT_EQ(pc_line(r), kMainAddress);
    r = run_korvan({"--batch", kHex, symbols, "--until-pc=remember", "--steps=100000"});
    EXPECT_EQ(pc_line(r), kRememberAddress) << r.out;
  }
}

TEST(BatchSymbols, SourceLineAndHexWords) {
  // ticker.c line 48 is "for (;;) {", which has no code: the wait on 49 is next.
  korvan_result r = run_korvan({"--batch", kHex, kCdb, "--break=ticker.c:48", "--steps=100000"});
  EXPECT_NE(r.out.find("stop: BREAKPOINT"), std::string::npos) << r.out << r.err;
  EXPECT_EQ(pc_line(r), "00C9");
  // 0x is always an address; a plain hex word that names no symbol stays one.
  r = run_korvan({"--batch", kHex, kCdb, "--until-pc=0x0086", "--steps=100000"});
  EXPECT_EQ(pc_line(r), "0086");
  r = run_korvan({"--batch", kHex, kCdb, "--until-pc=86", "--steps=100000"});
  EXPECT_EQ(pc_line(r), "0086");
}

// From ticker.cdb: line 52 "remember(slot, read_sensor(last_tick));" starts
// at 00D3, line 53 at 00E9. From reset, the
// start-up code has no line: the first step ends on main's first line.
TEST(BatchSymbols, SourceLineStepsOverAndIntoACall) {
  korvan_result r = run_korvan({"--batch", kHex, kCdb, "--step-over-lines=10", "--steps=100000"});
  EXPECT_NE(r.out.find("stop: line"), std::string::npos) << r.out << r.err;
  EXPECT_EQ(pc_line(r), "00D3");
  r = run_korvan({"--batch", kHex, kCdb, "--step-over-lines=11", "--steps=100000", "--trace"});
  EXPECT_EQ(pc_line(r), "00E9");
  EXPECT_NE(r.out.find("\nread_sensor:\n"), std::string::npos) << "both calls ran inside the step";
  EXPECT_NE(r.out.find("\nremember:\n"), std::string::npos);
  // Into: the step ends on a line of a called function, or of the timer's
  // interrupt routine when a tick comes first; both lie below main.
  r = run_korvan({"--batch", kHex, kCdb, "--step-into-lines=11", "--steps=100000"});
  EXPECT_NE(r.out.find("stop: line"), std::string::npos) << r.out;
  EXPECT_LT(pc_line(r), kMainAddress);
  r = run_korvan({"--batch", kHex, "--step-over-lines=1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("need --symbols"), std::string::npos);
}

// Steps over the lines of the assembler example, whose first line sets the
// stack pointer and whose subroutine call runs inside its line; a step that
// can reach no other line ends on its own stop line.
TEST(BatchSymbols, LineStepsEndByCallDepthAndNeverHang) {
  const std::string counter = "-h" + kExamples + "counter.hex";
  const std::string lst = "--symbols=" + kExamples + "counter.lst";
  struct case_ {
    const char* lines;
    const char* pc;
  };
  // 0000 mov sp,#50; 0003 mov r7,#0; ... 0014 lcall addsum; 0017 mov r6,#20
  const case_ cases[] = {
      {"--step-over-lines=1", "0003"}, {"--step-over-lines=10", "0017"}, {"--step-into-lines=10", "0023"}};
  for (const case_& c : cases) {
    SCOPED_TRACE(c.lines);
    const korvan_result r = run_korvan({"--batch", counter, lst, c.lines});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines_of(r.out).at(0), "stop: line") << r.out;
    EXPECT_EQ(pc_line(r), c.pc);
  }
  const korvan_result r = run_korvan(
      {"--batch", "-h" + program_path("spin.hex"), "--symbols=" + program_path("spin.lst"), "--step-over-lines=1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines_of(r.out).at(0), "stop: no line") << r.out;
  // With a step limit of the run's own, that limit ends it.
  const korvan_result limited =
      run_korvan({"--batch", "-h" + program_path("spin.hex"), "--symbols=" + program_path("spin.lst"),
                  "--step-over-lines=1", "--steps=50"});
  EXPECT_EQ(lines_of(limited.out).at(0), "stop: steps") << limited.out;
}

TEST(BatchSymbols, DumpOfAVariable) {
  const korvan_result r =
      run_korvan({"--batch", kHex, kCdb, "--until-pc=remember", "--steps=100000", "--dump=iram:ticks"});
  const auto lines = lines_of(r.out);
  ASSERT_FALSE(lines.empty()) << r.err;
  EXPECT_EQ(lines.back().substr(0, 4), "0008") << r.out;  // ticks lives at 08
}

TEST(BatchSymbols, TraceAndListingCarryNames) {
  const korvan_result trace = run_korvan({"--batch", kHex, kCdb, "--until-pc=remember", "--steps=100000", "--trace"});
  EXPECT_NE(trace.out.find("\nmain:\n"), std::string::npos);
  EXPECT_NE(trace.out.find("lcall 007D <read_sensor>"), std::string::npos);
  const korvan_result listing = run_korvan({"--disasm=00B0-0100", kHex, kCdb});
  EXPECT_NE(listing.out.find("\nmain:\n 00B8"), std::string::npos) << listing.out;
  EXPECT_NE(listing.out.find("lcall 0086 <remember>"), std::string::npos) << listing.out;
}

TEST(BatchSymbols, WithoutSymbolsNothingChanges) {
  const korvan_result plain = run_korvan({"--disasm=00B0-0100", kHex});
  EXPECT_EQ(plain.out.find('<'), std::string::npos);
  EXPECT_EQ(plain.out.find(':'), std::string::npos);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--batch", kHex, "--break=main"},
                                               {"--batch", kHex, "--until-pc=remember"},
                                               {"--batch", kHex, "--dump=iram:ticks"}}) {
    const korvan_result r = run_korvan(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("bad value"), std::string::npos) << r.err;
  }
}

TEST(BatchSymbols, UnknownNamesAndUnreadableFilesStopTheRun) {
  struct bad {
    std::vector<std::string> args;
    const char* says;
  };
  for (const bad& b : {bad{{"--batch", kHex, kCdb, "--break=nosuch"}, "unknown symbol 'nosuch'"},
                       bad{{"--batch", kHex, kCdb, "--break=ticker.c:999"}, "no code at or after line 999"},
                       bad{{"--batch", kHex, kCdb, "--dump=xram:ticks"}, "no variable 'ticks'"},
                       bad{{"--batch", kHex, "--symbols=/nonexistent.cdb"}, "cannot read symbol file"},
                       bad{{"--batch", kHex, "--symbols=" + kExamples + "ticker.c"}, "cannot read symbol file"}}) {
    SCOPED_TRACE(b.says);
    const korvan_result r = run_korvan(b.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
  }
}

}  // namespace
