// The long-option parser: values, repeats and the classic options beside it.
#include <gtest/gtest.h>

#include "batch/long_options.h"

namespace {

bool parse(std::vector<const char*> args, long_options& out, std::string& error) {
  args.insert(args.begin(), "korvan");
  return parse_long_options(static_cast<int>(args.size()), args.data(), out, error);
}

}  // namespace

TEST(LongOptions, ReadsEveryValueAndIgnoresClassicOptions) {
  long_options o;
  std::string error;
  ASSERT_TRUE(parse({"-hprog.hex", "--batch", "--steps=1000", "--until-pc=1a2B", "--until-clock=FFFFFFFF",
                     "--trace", "--dump=iram", "--dump=xram:0100-01FF", "--dump=nodes", "--log-select=3f",
                     "--break=10", "--break=0200", "--stop-at-nop", "--stop-at-stack-overflow",
                     "--arcnet-input=a.arc", "--arcnet-output=b.out", "--save-env=x.env", "-8", "plain"},
                    o, error))
      << error;
  EXPECT_TRUE(o.batch);
  EXPECT_EQ(*o.steps, 1000u);
  EXPECT_EQ(o.until_pc->hex, 0x1A2B);
  EXPECT_EQ(*o.until_clock, 0xFFFFFFFFu);
  EXPECT_TRUE(o.trace);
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
  EXPECT_FALSE(parse({"--until-pc=12G4"}, o, error));
  EXPECT_EQ(error, "korvan: bad value in '--until-pc=12G4' (expected 1 to 4 hexadecimal digits)");
  EXPECT_FALSE(parse({"--bogus"}, o, error));
  EXPECT_EQ(error, "korvan: unknown option '--bogus' (see korvan --help)");
  EXPECT_FALSE(parse({"--dump=nodes:0000-0010"}, o, error));
  EXPECT_FALSE(parse({"--steps=99999999999999999999"}, o, error));
}
