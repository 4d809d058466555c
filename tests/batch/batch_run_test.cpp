// The batch run in-process, where a chip can start anywhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "batch/batch_mode.h"

namespace {

struct clock_case {
  uint32_t before, after, target;
  bool reached;
};

TEST(UntilClock, ReachedOrPassedAlsoAcrossTheWrap) {
  const clock_case cases[] = {
      {0x00000000, 0x00000001, 0x00000002, false}, {0x00000001, 0x00000002, 0x00000002, true},
      {0x00000001, 0x00000003, 0x00000002, true},  {0xFFFFFFFE, 0x00000000, 0xFFFFFFFF, true},
      {0xFFFFFFFE, 0x00000001, 0x00000001, true},  {0xFFFFFFFE, 0x00000000, 0x00000001, false},
      {0xFFFFFFF0, 0xFFFFFFF2, 0xFFFFFFFF, false}, {0x00000010, 0x00000012, 0x00000005, true},
  };
  for (const clock_case& c : cases)
    EXPECT_EQ(clock_reached(c.before, c.after, c.target), c.reached)
        << std::hex << c.before << " -> " << c.after << " target " << c.target;
}

TEST(UntilClock, ARunThatStepsOverTheTopStopsAtOnce) {
  proc20051 chip;
  chip.reset();
  // LJMP 0000: two cycles a step, so the clock jumps from FFFFFFFE to 0.
  chip.code.data[0] = 0x02;
  chip.code.data[1] = 0x00;
  chip.code.data[2] = 0x00;
  chip.software_clock = 0xFFFFFFFE;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_NE(out, nullptr);
  batch_engine app(chip, err);
  long_options options;
  options.until_clock = 0xFFFFFFFF;
  options.steps = 1000;  // only a safety net
  EXPECT_EQ(batch_run(app, options, out, err), 0);
  std::rewind(out);
  char line[80] = {};
  ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
  EXPECT_STREQ(line, "stop: clock\n");
  ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
  EXPECT_STREQ(line, "PC=0000 SC=00000000\n");
  std::fclose(out);
  std::fclose(err);
}

// An event file that fails while the run reads it (before the run only its
// first block is read): the input ends there, the failure is told, and the
// run ends with status 3. /proc/self/mem opens and fails at its first read.
TEST(BatchRun, AnEventFileThatFailsDuringTheRunEndsWithStatusThree) {
  proc20051 chip;
  chip.reset();
  chip.event_manager.set_input("/proc/self/mem");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_NE(out, nullptr);
  ASSERT_NE(err, nullptr);
  batch_engine app(chip, err);
  long_options options;
  options.steps = 10;
  EXPECT_EQ(batch_run(app, options, out, err), 3);
  std::rewind(err);
  char line[160] = {};
  ASSERT_NE(std::fgets(line, sizeof line, err), nullptr);
  EXPECT_STREQ(line, "korvan: cannot read input event file '/proc/self/mem': Input/output error\n");
  std::fclose(out);
  std::fclose(err);
}

}  // namespace
