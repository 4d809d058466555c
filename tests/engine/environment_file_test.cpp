// Environment files at the application level.
#include "tests/engine/engine_fixture.h"

using EnvironmentFile = EngineTest;

namespace {

// Builds the part of a saved file that holds the point tables while no point is set: 16
// breakpoints, 16 watchpoints and 16 logpoints give 48 lines, each a four-digit address and a
// two-digit in-use mark.
std::string zero_points() {
  std::string s;
  for (int i = 0; i < 48; ++i) s += "0000 00\n";
  return s;
}

}  // namespace

// Fixes the layout byte for byte: three name lines, 48 point lines, then the log selection. An
// empty name still takes its line, because a line is identified only by its position.
TEST_F(EnvironmentFile, EmptySetUpGivesThreeEmptyLinesAndZeros) {
  const std::string env = temp_file(".env");
  ASSERT_TRUE(app.save_environment(env.c_str()));
  // The closing "00" is the log selection, written without a line end.
  EXPECT_EQ(read(env), "\n\n\n" + zero_points() + "00");
}

TEST_F(EnvironmentFile, RoundTripRestoresNamesTablesAndSelection) {
  const std::string env = temp_file(".env");
  const std::string hex = temp_file(".hex");
  // The record puts 02 AB CD at address 0030, so a loaded file shows AB at 0031.
  write(hex, ":0300300002ABCD00\n");
  copy_name(app.hex_name, hex.c_str());
  copy_name(app.input_name, "/nonexistent/in.inp");
  copy_name(app.log_name, "/nonexistent/log.out");
  // Slots 0 and 15 are the two ends of the table, and FFFF is the highest address, so a slip of
  // one line or a lost digit shows up in the comparison below.
  chip.breakpoints.set(0, 0x12AB);
  chip.breakpoints.set(15, 0xFFFF);
  chip.watchpoints.arm(5, &chip.sfr, 0x0090);
  chip.logpoints.arm(10, &chip.external_data, 0x4000);
  chip.log_selection = 0x2A;
  ASSERT_TRUE(app.save_environment(env.c_str()));

  // A second chip and engine start from reset, so whatever matches afterwards came through the
  // file and not from state shared with the first pair.
  proc20051 other_chip;
  other_chip.reset();
  recording_engine other(other_chip);
  ASSERT_TRUE(other.load_environment(env.c_str()));
  EXPECT_STREQ(other.hex_name, app.hex_name);
  EXPECT_STREQ(other.input_name, app.input_name);
  EXPECT_STREQ(other.log_name, app.log_name);
  // Loading also hands the two event file names to the chip. The paths lead nowhere, yet the load
  // succeeds.
  EXPECT_STREQ(other_chip.event_manager.input_event_file, "/nonexistent/in.inp");
  EXPECT_STREQ(other_chip.event_manager.output_event_file, "/nonexistent/log.out");
  EXPECT_EQ(other_chip.code.data[0x31], 0xAB);  // the HEX file was loaded
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(other_chip.breakpoints[i].address, chip.breakpoints[i].address);
    EXPECT_EQ(other_chip.breakpoints[i].in_use(), chip.breakpoints[i].in_use());
    EXPECT_EQ(other_chip.watchpoints[i].address, chip.watchpoints[i].address);
    EXPECT_EQ(other_chip.watchpoints[i].in_use(), chip.watchpoints[i].in_use());
    EXPECT_EQ(other_chip.logpoints[i].address, chip.logpoints[i].address);
    EXPECT_EQ(other_chip.logpoints[i].in_use(), chip.logpoints[i].in_use());
  }
  // The space must be the loading chip's own memory. A pointer carried over from the saving chip
  // would hold the same address value but watch the wrong processor.
  EXPECT_EQ(other_chip.watchpoints[5].space, &other_chip.sfr);
  EXPECT_EQ(other_chip.logpoints[10].space, &other_chip.external_data);
  EXPECT_EQ(other_chip.log_selection, 0x2A);
}

TEST_F(EnvironmentFile, PointLinesAsWritten) {
  const std::string env = temp_file(".env");
  // After three empty names come breakpoints 0 and 1, then 14 zero lines for breakpoints 2 to 15
  // and 5 for watchpoints 0 to 4. The next line therefore belongs to watchpoint 5.
  std::string text = "\n\n\nnot_in_use\n12AB FF\n";
  for (int i = 2; i < 16; ++i) text += "0000 00\n";
  for (int i = 0; i < 5; ++i) text += "0000 00\n";
  text += "0090 FF\n";  // watchpoint 5
  text += "not_in_use\n";  // watchpoint 6
  // Both slots are occupied first, so the zeros expected below prove that "not_in_use" clears a
  // point, address included, and does not merely skip it.
  chip.breakpoints.set(0, 0x4444);
  chip.watchpoints.arm(6, &chip.internal_data, 0x20);
  write(env, text);
  ASSERT_TRUE(app.load_environment(env.c_str()));
  EXPECT_EQ(chip.breakpoints[0].in_use(), 0);
  EXPECT_EQ(chip.breakpoints[0].address, 0);
  EXPECT_TRUE(chip.breakpoints[1].hit(0x12AB));
  // The line "0090 FF" names no memory space, so the loader has to choose one from what else it
  // knows, such as the slot or the address.
  EXPECT_EQ(chip.watchpoints[5].space, &chip.sfr);
  EXPECT_EQ(chip.watchpoints[5].address, 0x0090);
  EXPECT_EQ(chip.watchpoints[5].in_use(), 0xFF);
  EXPECT_EQ(chip.watchpoints[6].in_use(), 0);
  EXPECT_EQ(chip.watchpoints[6].address, 0);
  // Bit n stands for slot n: breakpoint 1 gives 0002 and watchpoint 5 gives 0020. A load that
  // filled the slots but left these masks stale would fail here.
  EXPECT_EQ(chip.breakpoints.in_use_mask(), 0x0002);  // the summaries follow the lines
  EXPECT_EQ(chip.watchpoints.in_use_mask(), 0x0020);

  // The load does not set the current value: P1 (FF) differs from it (00),
  // so the next check reports a change.
  app.run_state = running;
  // Called directly, with no instruction executed in between, so the reported change can come only
  // from the value the load left in the watchpoint.
  app.check_stop_conditions();
  EXPECT_EQ(app.run_state_text, "WATCHPOINT");
}

TEST_F(EnvironmentFile, PointLineWithOnlyAnAddressKeepsItNotInUse) {
  // The processor's reader does the same (its own test).
  const std::string env = temp_file(".env");
  // One address line and 15 zero lines fill the breakpoint table, which places " 0090" in
  // watchpoint 0. Its leading blank must not count as an empty address.
  std::string text = "\n\n\n12AB\n";
  for (int i = 1; i < 16; ++i) text += "0000 00\n";
  text += " 0090\n";
  // The points are armed beforehand, so an in-use mark of 0 shows that a missing second field
  // disarms the slot and does not keep the old mark.
  chip.breakpoints.set(0, 0x4444);
  chip.watchpoints.arm(0, &chip.internal_data, 0x20);
  write(env, text);
  ASSERT_TRUE(app.load_environment(env.c_str()));
  EXPECT_EQ(chip.breakpoints[0].address, 0x12AB);
  EXPECT_EQ(chip.breakpoints[0].in_use(), 0);
  EXPECT_EQ(chip.watchpoints[0].address, 0x0090);
  EXPECT_EQ(chip.watchpoints[0].in_use(), 0);
}

TEST_F(EnvironmentFile, ShortFileChangesOnlyWhatItsLinesCover) {
  const std::string env = temp_file(".env");
  const std::string hex = temp_file(".hex");
  // One byte, 74, at address 0000.
  write(hex, ":0100000074EB\n");
  write(env, hex + "\nin.inp\nlog.out\n");
  // These values differ from those after a reset, so a load that cleared the tables before reading
  // would be noticed even though the file has no point lines.
  chip.breakpoints.set(0, 0x0100);
  chip.watchpoints.arm(0, &chip.internal_data, 0x30);
  chip.log_selection = 0x11;
  ASSERT_TRUE(app.load_environment(env.c_str()));
  EXPECT_STREQ(app.hex_name, hex.c_str());
  EXPECT_STREQ(app.input_name, "in.inp");
  EXPECT_STREQ(app.log_name, "log.out");
  EXPECT_EQ(chip.code.data[0], 0x74);
  EXPECT_TRUE(chip.breakpoints[0].hit(0x0100));
  EXPECT_EQ(chip.watchpoints[0].address, 0x30);
  EXPECT_EQ(chip.log_selection, 0x11);

  // Now the file ends after the first name. The input name from the previous load has to survive.
  write(env, "only.hex\n");
  ASSERT_TRUE(app.load_environment(env.c_str()));
  EXPECT_STREQ(app.hex_name, "only.hex");
  EXPECT_STREQ(app.input_name, "in.inp");

  // A file that cannot be opened reports failure and leaves the names as they were.
  EXPECT_FALSE(app.load_environment("/nonexistent/dir/set.env"));
  EXPECT_STREQ(app.hex_name, "only.hex");
}

// Names of any length up to the field's 255 characters are read and written
// whole, and the lines after them stay in place; a longer one is refused
// with the file, and nothing of it is applied.
TEST_F(EnvironmentFile, NamesOfEveryLengthUpToTheLimitRoundTrip) {
  const std::string env = temp_file(".env");
  // Neighbouring lengths from 77 to 80 would expose a line read in pieces, and 255 is the longest
  // name that fits.
  for (const size_t length : {77u, 78u, 79u, 80u, 200u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'n');
    // The short lines behind the name act as markers: if the name were split in two, its remainder
    // would become the input name and the breakpoint line would land elsewhere.
    write(env, name + "\nin.inp\nlog.out\n0123 FF\n");
    ASSERT_TRUE(app.load_environment(env.c_str()));
    EXPECT_EQ(std::string(app.hex_name), name);
    EXPECT_STREQ(app.input_name, "in.inp");
    EXPECT_STREQ(app.log_name, "log.out");
    EXPECT_TRUE(chip.breakpoints[0].hit(0x0123));
    ASSERT_TRUE(app.save_environment(env.c_str()));
    // Taking length + 1 characters includes the line end, so a name cut short or run on fails.
    EXPECT_EQ(read(env).substr(0, length + 1), name + "\n");
  }
  chip.breakpoints.set(0, 0x4444);
  // One character over the limit. The name still expected below is the 255-character one from the
  // last pass of the loop, and 4444 must not give way to 0123.
  write(env, std::string(256, 'x') + "\nin2.inp\n0123 FF\n");
  EXPECT_FALSE(app.load_environment(env.c_str()));
  EXPECT_EQ(std::string(app.hex_name), std::string(255, 'n'));
  EXPECT_STREQ(app.input_name, "in.inp");
  EXPECT_TRUE(chip.breakpoints[0].hit(0x4444));

  // A DOS line end and a missing last line end cost no character of a name.
  write(env, "prog.hex\r\nin.inp\r\nlog.out");
  ASSERT_TRUE(app.load_environment(env.c_str()));
  EXPECT_STREQ(app.hex_name, "prog.hex");
  EXPECT_STREQ(app.input_name, "in.inp");
  EXPECT_STREQ(app.log_name, "log.out");
}

TEST_F(EnvironmentFile, CommandsShowTheirMessages) {
  const std::string env = temp_file(".env");
  // The commands take the name from the scratch buffer, where the dialog would have left it; OK
  // copies it to env_name.
  copy_name(app.scratch_name, env.c_str());
  app.save_environment_selected(command::cmOK);
  EXPECT_STREQ(app.env_name, env.c_str());
  EXPECT_EQ(app.calls, (std::vector<std::string>{"warning:environment file saved"}));
  EXPECT_FALSE(read(env).empty());

  app.forget();
  app.load_environment_selected(command::cmOK);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"warning:new environment loaded", "redraw"}));

  app.forget();
  app.load_environment_selected(command::cmCancel);
  app.save_environment_selected(command::cmCancel);
  // One redraw for two commands: a cancelled load still redraws, while a cancelled save does
  // nothing visible.
  EXPECT_EQ(app.calls, (std::vector<std::string>{"redraw"}));

  app.forget();
  // OK with an empty buffer announces a cleared name, but env_name keeps the last one.
  app.scratch_name[0] = '\0';
  app.environment_name_selected(command::cmOK);
  EXPECT_STREQ(app.env_name, env.c_str());
  EXPECT_EQ(app.calls, (std::vector<std::string>{"warning:environment file cleared", "redraw"}));

  // A save or load that fails says why, with the file's name, and claims
  // no success.
  app.forget();
  app.check_files = true;
  copy_name(app.scratch_name, "/nonexistent/dir/x.env");
  app.save_environment_selected(command::cmOK);
  EXPECT_EQ(app.calls, (std::vector<std::string>{
                           "error:Could not save environment file /nonexistent/dir/x.env: No such file or directory"}));
  app.forget();
  app.load_environment_selected(command::cmOK);
  // Unlike the failed save, a failed load still ends with a redraw.
  EXPECT_EQ(app.calls,
            (std::vector<std::string>{
                "problem:Cannot use environment file /nonexistent/dir/x.env: No such file or directory", "redraw"}));
}

TEST_F(EnvironmentFile, ANameWithALineEndIsRefusedWithAMessage) {
  const std::string env = temp_file(".env");
  app.check_files = true;  // as the interactive program does
  // Visits the three name fields in turn. All are emptied first, so exactly one holds the line end
  // and each field's check is tested alone.
  for (char(*field)[kNameFieldSize] : {&app.hex_name, &app.input_name, &app.log_name}) {
    copy_name(app.hex_name, "");
    copy_name(app.input_name, "");
    copy_name(app.log_name, "");
    // Names are stored one per line, so this one would occupy two lines and shift everything after
    // it on the next load.
    copy_name(*field, "nl\nname");
    app.forget();
    copy_name(app.scratch_name, env.c_str());
    app.save_environment_selected(command::cmOK);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"error:Could not save environment file " + env +
                                                   ": a file name with a line end in it"}));
    EXPECT_EQ(read(env), "") << "nothing written";
  }
}

TEST_F(EnvironmentFile, AHexFileThatFailsOnTheWayIsReported) {
  app.check_files = true;  // as the interactive program does
  // On Linux this path can be opened, but reading from its start fails because nothing is mapped
  // at address 0. That reaches the read error and not the failed open.
  copy_name(app.hex_name, "/proc/self/mem");
  app.load_hex_name();
  EXPECT_EQ(app.calls, (std::vector<std::string>{"problem:Cannot use HEX file /proc/self/mem: read error"}));
  // Also when the same name was loaded well before (a reload).
  app.forget();
  copy_name(app.chip().hex_file_name, "/proc/self/mem");
  app.load_hex_name();
  EXPECT_EQ(app.calls, (std::vector<std::string>{"problem:Cannot use HEX file /proc/self/mem: read error"}));
}

// A damaged file is refused whole: nothing of it is applied. Values that
// cannot be read are no damage (they count as 0).
TEST_F(EnvironmentFile, DamagedFilesAreRefusedWholeAndOddValuesLoad) {
  const std::string env = temp_file(".env");
  std::string binary;
  // The multiplier 37 is odd, so every byte value, zero and line end included, occurs once in each
  // 256 bytes. The formula gives the same data on every run.
  for (int i = 0; i < 4000; ++i) binary += static_cast<char>((i * 37 + 11) & 0xFF);
  struct Case {
    std::string text;
    bool loads;
  };
  const Case cases[] = {
      {binary, false},
      {std::string(1000, 'x') + "\n", false},  // a name too long for its field
      {"a.hex\n" + std::string(60, '\n') + "12\n", false},  // more lines than the format has
      {std::string("\0\0\0\n", 4) + "12AB", false},
      {"\n\n\nZZZZ ZZ\n-1 -1\n0x12 0x34\n123456789 987\n", true},
      {"prog.hex\n" + std::string(60, '\n'), true},  // blank lines past the end are no harm
      {"", true},
  };
  for (const Case& c : cases) {
    // Shortens the trace for the long cases. Position 0 is valid for the empty text too.
    SCOPED_TRACE(c.text.substr(0, 20));
    // Set anew for each case, because a file that loads replaces the name and may replace the
    // breakpoint.
    copy_name(app.hex_name, "keep.hex");
    chip.breakpoints.set(3, 0x3333);
    write(env, c.text);
    EXPECT_EQ(app.load_environment(env.c_str()), c.loads);
    if (!c.loads) {
      EXPECT_STREQ(app.hex_name, "keep.hex");
      EXPECT_TRUE(chip.breakpoints[3].hit(0x3333));
    }
    // Holds for accepted and refused files alike: a watchpoint has either no space or one with
    // memory behind it.
    for (const auto& w : chip.watchpoints) EXPECT_TRUE(w.space == nullptr || w.space->data != nullptr);
  }
}
