// C firmware built by SDCC with its default start-up, run by the korvan
// binary as the chip and as a standard 8032; the options' values and errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/long_options.h"
#include "run_korvan.h"

namespace {

// The whole notice with its line end, so that comparing it with all of standard error also proves
// that nothing else was printed. Address and PC are spliced in as given, in hex without a prefix.
std::string hint(const char* address, const char* pc) {
  return std::string("korvan: notice: indirect access to internal address ") + address + " at PC " + pc +
         " lands on 0x00 (the chip has internal RAM 0x00-0x80); --iram=256 or --standard-8032 simulates a "
         "standard 8032\n";
}

// The .cdb file supplies the symbols that let later options use names, as in --until-pc=main or
// --dump=iram:verdict.
std::vector<std::string> sdcc_program(const std::string& name) {
  return {"--batch", "-h" + program_path(name + ".ihx"), "--symbols=" + program_path(name + ".cdb")};
}

// Takes the left side by value and returns it extended, so calls can be chained. The right side's
// options come later on the command line, which matters where the last one wins.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The start-up's first call pushes past 80, and its clearing loop never
// ends on the chip; the first of them is told, once.
TEST(SdccFirmware, ReachesMainOnlyWithTheStandardInternalRam) {
  // The dump below shows reached at 0x08; the 0x7C bytes of low_buffer after it end at 0x84, so
  // the first push goes to 0x85. Running out of steps is still exit status 0, so only the stop
  // line tells that main was not reached.
  const korvan_result chip =
      run_korvan(sdcc_program("reach_main") + std::vector<std::string>{"--until-pc=main", "--steps=200000"});
  EXPECT_EQ(chip.status, 0) << chip.err;
  EXPECT_EQ(lines_of(chip.out).at(0), "stop: steps");
  EXPECT_EQ(chip.err, hint("85", "0009"));

  const korvan_result standard = run_korvan(
      sdcc_program("reach_main") + std::vector<std::string>{"--iram=256", "--until-pc=main", "--steps=200000"});
  EXPECT_EQ(standard.status, 0) << standard.err;
  EXPECT_EQ(lines_of(standard.out).at(0), "stop: pc");
  EXPECT_EQ(standard.err, "");

  // main's call returns through the stack above 80.
  const korvan_result done = run_korvan(
      sdcc_program("reach_main") + std::vector<std::string>{"--iram=256", "--steps=200000", "--dump=iram:reached"});
  // The third output line is the first row of the dump: the address, then the byte there. 0x21
  // doubled is 0x42, stored only after twice has returned.
  EXPECT_EQ(lines_of(done.out).at(2).substr(0, 9), "0008   42") << done.out;
}

TEST(SdccFirmware, InitialisedXdataAndPdataNeedThePortsLeftAlone) {
  // The usual start-up: its stack below 80, the clearing loop from FF down.
  const korvan_result as_chip = run_korvan(sdcc_program("xdata_pdata") + std::vector<std::string>{"--steps=100000"});
  EXPECT_EQ(as_chip.err, hint("FF", "0038"));

  const std::vector<std::string> run = {"--iram=256", "--steps=100000", "--dump=iram:verdict"};
  // With 256 bytes of internal RAM the program gets as far as its verdict, but a DPTR access still
  // changes P2, so the @R0 accesses to count miss their page and the verdict is FF. Only
  // --dptr-ports=off, added below, gives a sum of 31 and a count of 8.
  const korvan_result chip = run_korvan(sdcc_program("xdata_pdata") + run);
  EXPECT_EQ(lines_of(chip.out).at(2).substr(0, 9), "0008   FF") << chip.out;
  const korvan_result standard =
      run_korvan(sdcc_program("xdata_pdata") + run + std::vector<std::string>{"--dptr-ports=off"});
  EXPECT_EQ(lines_of(standard.out).at(2).substr(0, 9), "0008   01") << standard.out;
}

TEST(SdccFirmware, PrintfOfIntegersAndAFloatUnderTheStandardProfile) {
  const korvan_result r =
      run_korvan(sdcc_program("printf_float") +
                 std::vector<std::string>{"--standard-8032", "--serial-out=-", "--until-serial=PASS"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The comparison stops before the register values. "stop: serial" follows PASS on the same line
  // because the run ends with the last S, before the program sends its newline.
  EXPECT_EQ(r.out.substr(0, r.out.find("PC=")),
            "int -1234 unsigned 54321 hex beef long -100000\n"
            "float 3.1416 -0.5\n"
            "PASSstop: serial\n");
  EXPECT_EQ(r.err, "");
}

TEST(SdccFirmware, TheExampleRunsToPassAsTheReadmeSays) {
  const korvan_result r = run_korvan({"--batch", "-h" + std::string(KORVAN_SOURCE_DIR) + "/examples/selftest.ihx",
                                      "--standard-8032", "--serial-out=-", "--until-serial=PASS"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find("stop:")),
            "selftest: SDCC start-up done\nxdata table sum 77, pdata count 8\nPASS");
  EXPECT_EQ(r.err, "");
}

struct profile_case {
  std::vector<std::string> args;
  chip_profile profile;
  bool serial_clock_overflow;
};

TEST(StandardOptions, SetTheProfileLastOneWinning) {
  // iram_high is the highest internal address, not a size: 129 bytes give 0x80 and 256 give 0xFF.
  // The last row shows that single options after --standard-8032 change their own field and leave
  // the rest of the profile, here the RAM and the serial clock, as it was set.
  const profile_case cases[] = {
      {{}, {0x80, true, false}, false},
      {{"--iram=256"}, {0xFF, true, false}, false},
      {{"--iram=256", "--iram=129"}, {0x80, true, false}, false},
      {{"--dptr-ports=off"}, {0x80, false, false}, false},
      {{"--interrupt-entry=2"}, {0x80, true, true}, false},
      {{"--standard-8032"}, {0xFF, false, true}, true},
      {{"--standard-8032", "--dptr-ports=on", "--interrupt-entry=0"}, {0xFF, true, false}, true},
  };
  for (const profile_case& c : cases) {
    std::vector<const char*> argv = {"korvan"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    long_options o;
    std::string error;
    ASSERT_TRUE(parse_long_options(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
    EXPECT_EQ(o.profile.iram_high, c.profile.iram_high);
    EXPECT_EQ(o.profile.dptr_ports, c.profile.dptr_ports);
    EXPECT_EQ(o.profile.interrupt_entry_lcall, c.profile.interrupt_entry_lcall);
    EXPECT_EQ(o.serial_clock_overflow, c.serial_clock_overflow);
  }
}

TEST(StandardOptions, BadValuesExitTwoWithOneLine) {
  const std::string hex = "-h" + std::string(KORVAN_SOURCE_DIR) + "/examples/counter.hex";
  const std::pair<const char*, const char*> cases[] = {
      {"--iram=300", "korvan: bad value in '--iram=300' (expected 129 or 256)"},
      {"--iram", "korvan: option '--iram' needs a value"},
      {"--dptr-ports=maybe", "korvan: bad value in '--dptr-ports=maybe' (expected on or off)"},
      {"--interrupt-entry=1", "korvan: bad value in '--interrupt-entry=1' (expected 0 or 2)"},
      {"--standard-8032=yes", "korvan: option '--standard-8032' takes no value"},
  };
  for (const auto& [option, message] : cases) {
    // The refusal must be the same with and without --batch, and it must come before anything is
    // written to standard output.
    for (const bool batch : {true, false}) {
      const korvan_result r =
          run_korvan(batch ? std::vector<std::string>{"--batch", hex, option} : std::vector<std::string>{hex, option});
      EXPECT_EQ(r.status, 2) << option;
      EXPECT_EQ(r.out, "") << option;
      EXPECT_EQ(r.err, std::string(message) + "\n");
    }
  }
}

}  // namespace
