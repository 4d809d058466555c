// The long-option parser: values, repeats and the classic options beside it.
#include <gtest/gtest.h>

#include "batch/long_options.h"

namespace {

// The program name goes in front because argument 0 is not an option. The vector is taken by
// value, so the insertion stays local. No null pointer ends the array, so the parser has to rely
// on the count.
bool parse(std::vector<const char*> args, long_options& out, std::string& error) {
  args.insert(args.begin(), "korvan");
  return parse_long_options(static_cast<int>(args.size()), args.data(), out, error);
}

}  // namespace

TEST(LongOptions, ReadsEveryValueAndIgnoresClassicOptions) {
  long_options o;
  std::string error;
  // Number bases differ between options: --steps=1000 is decimal, while --break=10 means address
  // 0010. Hexadecimal digits may be in either case.
  ASSERT_TRUE(parse(
      {"-hprog.hex", "--batch", "--steps=1000", "--until-pc=1a2B", "--until-clock=FFFFFFFF", "--trace", "--dump=iram",
       "--dump=xram:0100-01FF", "--dump=nodes", "--log-select=3f", "--break=10", "--break=0200", "--stop-at-nop",
       "--stop-at-stack-overflow", "--arcnet-input=a.arc", "--arcnet-output=b.out", "--save-env=x.env", "-8", "plain"},
      o, error))
      << error;
  EXPECT_TRUE(o.batch);
  EXPECT_EQ(*o.steps, 1000u);
  EXPECT_EQ(o.until_pc->hex, 0x1A2B);
  EXPECT_EQ(*o.until_clock, 0xFFFFFFFFu);
  EXPECT_TRUE(o.trace);
  // Repeated options add up in the order given instead of replacing one another, for --dump here
  // and for --break below.
  ASSERT_EQ(o.dumps.size(), 3u);
  EXPECT_EQ(o.dumps[0].space, dump_space::iram);
  EXPECT_FALSE(o.dumps[0].has_range);
  EXPECT_EQ(o.dumps[1].space, dump_space::xram);
  EXPECT_EQ(o.dumps[1].from, 0x0100);
  EXPECT_EQ(o.dumps[1].to, 0x01FF);
  EXPECT_EQ(o.dumps[2].space, dump_space::nodes);
  EXPECT_EQ(*o.log_select, 0x3F);
  ASSERT_EQ(o.breaks.size(), 2u);
  EXPECT_EQ(o.breaks[0].hex, 0x0010);
  EXPECT_EQ(o.breaks[1].hex, 0x0200);
  EXPECT_TRUE(o.stop_at_nop);
  EXPECT_TRUE(o.stop_at_stack_overflow);
  EXPECT_EQ(*o.arcnet_input, "a.arc");
  EXPECT_EQ(*o.arcnet_output, "b.out");
  EXPECT_EQ(*o.save_env, "x.env");
}

TEST(LongOptions, DisasmRangeDefaultsToTheFirstPage) {
  long_options o;
  std::string error;
  ASSERT_TRUE(parse({"--disasm"}, o, error));
  EXPECT_EQ(o.disasm_from, 0x0000);
  EXPECT_EQ(o.disasm_to, 0x00FF);
  long_options r;
  ASSERT_TRUE(parse({"--disasm=0100-0180"}, r, error));
  EXPECT_EQ(r.disasm_from, 0x0100);
  EXPECT_EQ(r.disasm_to, 0x0180);
}

TEST(LongOptions, ErrorsNameTheOption) {
  long_options o;
  std::string error;
  // The same object is reused after failed parses because only the result and the message matter
  // here. The message must quote the whole argument, value included.
  EXPECT_FALSE(parse({"--until-pc=12G4"}, o, error));
  EXPECT_EQ(error, "korvan: bad value in '--until-pc=12G4' (expected 1 to 4 hexadecimal digits)");
  EXPECT_FALSE(parse({"--bogus"}, o, error));
  EXPECT_EQ(error, "korvan: unknown option '--bogus' (see korvan --help)");
  EXPECT_FALSE(parse({"--dump=nodes:0000-0010"}, o, error));
  // The twenty nines exceed the largest 64-bit number, about 1.8e19, so the value must be refused
  // and not wrapped or cut.
  EXPECT_FALSE(parse({"--steps=99999999999999999999"}, o, error));
}

TEST(LongOptions, ClassicOptionsAreReadOnceInOrder) {
  long_options o;
  std::string error;
  ASSERT_TRUE(parse({"-Hprog.hex", "-8-", "-d-", "-8x", "plain", "-x", "-", "-I", "--batch", "-oLOG"}, o, error));
  // Ten arguments leave five entries: letters become lower case while texts keep theirs, and a
  // text without a dash gets letter 0. The entries ending in a minus, the unknown -x, the lone
  // dash and --batch leave none.
  const std::vector<std::pair<char, std::string>> expected = {
      {'h', "prog.hex"}, {'8', "x"}, {0, "plain"}, {'i', ""}, {'o', "LOG"}};
  std::vector<std::pair<char, std::string>> got;
  for (const classic_option& c : o.classic) got.emplace_back(c.letter, c.text);
  EXPECT_EQ(got, expected);
}

TEST(OptionTable, EveryOptionIsInTheHelpAndOnlyTheRunOptionsNeedTheBatchMode) {
  std::FILE* f = std::tmpfile();
  print_usage(f);
  // The stream was just written, and C requires a repositioning before it may be read.
  std::rewind(f);
  std::string help;
  for (int c; (c = std::fgetc(f)) != EOF;) help += static_cast<char>(c);
  std::fclose(f);
  for (const option_descriptor& d : option_table()) {
    if (d.usage == nullptr) continue;  // hidden
    const bool classic = d.kind == option_kind::classic_file || d.kind == option_kind::classic_switch;
    // The two blanks before a classic option keep -h from being found inside --help.
    const std::string written = (classic ? "  -" : "--") + std::string(d.name);
    EXPECT_NE(help.find(written), std::string::npos) << written;
  }
  // The screen program takes the classic options, the network's files,
  // symbols and the serial line's set-up; the rest is the batch mode's.
  long_options o;
  std::string error;
  ASSERT_TRUE(parse({"-hp.hex", "--symbols=p.lst", "--no-symbols", "--vcd=w.vcd", "--crystal=11059200", "--serial-pty",
                     "--serial-clock=flag", "--arcnet-input=a", "--arcnet-output=b"},
                    o, error));
  EXPECT_EQ(option_outside_mode(o, mode_interactive), nullptr);
  for (const char* run_option : {"--steps=1", "--trace", "--dump=iram", "--until-serial=x", "--step-into-lines=1"}) {
    // A fresh object for each round ensures that no option of an earlier round can be the one
    // reported.
    long_options r;
    ASSERT_TRUE(parse({"--symbols=p.lst", run_option}, r, error)) << error;
    const option_descriptor* d = option_outside_mode(r, mode_interactive);
    ASSERT_NE(d, nullptr) << run_option;
    // Position 2 means that the reported name starts right after the two dashes, so the run option
    // was found and not --symbols, which is allowed.
    EXPECT_EQ(std::string(run_option).find(d->name), 2u) << run_option;
  }
}
