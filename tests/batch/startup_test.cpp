// Start-up: the memory test and the two passes over the classic options.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "batch/startup.h"
#include "arcnet/simulatie_netwerk_manager.h"
#include "tests/engine/engine_fixture.h"

namespace {

std::string memory_test_output(uint64_t free_bytes, int* waits, bool* passed) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  startup_services s;
  int queries = 0;
  s.free_memory = [&] { return free_bytes + static_cast<uint64_t>(queries++); };
  s.wait_for_key = [&] { ++*waits; };
  s.out = out;
  *passed = memory_test(s);
  // Closing the stream brings buffer and size up to date, so it must come before the text is
  // built. The buffer belongs to the caller of open_memstream and is freed after copying.
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

}  // namespace

// The limit is inclusive: 180000 bytes pass without output or a key wait. With 179999 the first
// query fails the test and the second one supplies the 180000 in the message.
TEST(MemoryTest, ExactlyTheThresholdStartsOneByteLessDoesNot) {
  int waits = 0;
  bool passed = false;
  EXPECT_EQ(memory_test_output(180000, &waits, &passed), "");
  EXPECT_TRUE(passed);
  EXPECT_EQ(waits, 0);

  // The count shown comes from a fresh query (one more byte here).
  EXPECT_EQ(memory_test_output(179999, &waits, &passed),
            "NOT ENOUGH MEMORY TO START SIMULATION\n"
            "    remove all resident application\n"
            "    and try to move dos to the UMB\n"
            "\n"
            "memory left for simulation 180000\n\n"
            "\aPRESS ANY KEY\n");
  EXPECT_FALSE(passed);
  EXPECT_EQ(waits, 1);
}

TEST(MemoryTest, TooLittleMemoryExitsWith16BeforeCreatingAnything) {
  startup_services s;
  s.free_memory = [] { return uint64_t{1000}; };
  s.wait_for_key = [] {};
  s.out = std::tmpfile();
  bool built = false;
  // The first callback builds the engine and the second runs it. With 1000 bytes free, the memory
  // test has to end the program before the first is called, which built records; the message goes
  // to a temporary file.
  const int code = run_program(
      long_options{}, s,
      [&](session& made) -> std::unique_ptr<debugger_engine> {
        built = true;
        return std::make_unique<recording_engine>(made.chip());
      },
      [](debugger_engine&) { return 0; });
  std::fclose(s.out);
  EXPECT_EQ(code, 16);
  EXPECT_FALSE(built);
}

TEST(MemoryTest, KeyWaitReturnsWhenInputIsNoTerminal) {
  // Standard input becomes an empty pipe whose writer stays open: waiting
  // on it would never end (the test's timeout would show it), and a wait
  // that returns must have taken nothing from it.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Standard input is shared by the whole test process, so the original is kept and put back
  // before the results are checked.
  const int saved = dup(0);
  ASSERT_GE(saved, 0);
  ASSERT_EQ(dup2(fds[0], 0), 0);
  wait_for_key_pending();
  // The key is written only after the wait has returned, so the read below cannot block and must
  // find this very byte.
  ASSERT_EQ(write(fds[1], "k", 1), 1);
  char c = 0;
  const ssize_t n = read(0, &c, 1);
  dup2(saved, 0);
  close(saved);
  close(fds[0]);
  close(fds[1]);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(c, 'k') << "the key stays for the program";
}

TEST(Startup, CreatesAndResetsChipAndNetworkThenRunsAndShutsDown) {
  startup_services s;
  s.free_memory = [] { return uint64_t{1} << 30; };
  s.wait_for_key = [] {};
  bool ran = false;
  session* made = nullptr;
  // The engine must work on the session's own chip and network, hence the comparison of addresses.
  // Direct address 0x81 is the stack pointer, which an 8051 reset sets to 0x07. The 7 returned by
  // the run callback has to come out as the program's exit code.
  const int code = run_program(
      long_options{}, s,
      [&](session& given) {
        made = &given;
        return std::make_unique<recording_engine>(given.chip());
      },
      [&](debugger_engine& app) {
        ran = true;
        EXPECT_EQ(&app.chip(), &made->chip());
        EXPECT_EQ(app.chip().network, &made->network());
        EXPECT_EQ(app.chip().read_direct(0x81), 0x07);  // reset
        EXPECT_EQ(app.chip().code.data[0], 0x00);
        return 7;
      });
  EXPECT_TRUE(ran);
  EXPECT_EQ(code, 7);
}

TEST(Startup, ASetUpThatFailsEndsWithItsStatusAndRunsNothing) {
  startup_services s;
  s.free_memory = [] { return uint64_t{1} << 30; };
  s.wait_for_key = [] {};
  bool ran = false;
  // An empty engine pointer means that set-up failed; run_program then returns its last argument,
  // here 2, without calling the run callback.
  const int code = run_program(
      long_options{}, s, [](session&) { return std::unique_ptr<debugger_engine>(); },
      [&](debugger_engine&) {
        ran = true;
        return 0;
      },
      2);
  EXPECT_FALSE(ran);
  EXPECT_EQ(code, 2);
}

using OptionPasses = EngineTest;

// The command line as the program reads it: parsed once, then applied.
void apply_command_line(debugger_engine& app, int argc, const char* const* argv) {
  // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
  // the test that called it.
  long_options options;
  std::string error;
  ASSERT_TRUE(parse_long_options(argc, argv, options, error)) << error;
  apply_classic_options(app, options.classic);
}

TEST_F(OptionPasses, VideoModeFirstThenTheRestLeftToRight) {
  struct case_ {
    std::vector<const char*> args;
    std::vector<std::string> calls;
  };
  // The second row shows the two passes: -8x comes after -D, yet video is called first. Letters
  // match in either case, repeated options act again, a minus after the letter suppresses the
  // call, and an argument that does not start with a minus is ignored.
  const case_ cases[] = {
      {{"-d", "-8"}, {"video", "desktop"}},
      {{"-D", "-8x", "-d"}, {"video", "desktop", "desktop"}},
      {{"-8-", "-d-"}, {}},
      {{"-8", "-8"}, {"video", "video"}},
      {{"x-8", "-x", "-"}, {}},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"korvan"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // One engine serves all the cases, so the calls recorded for the previous one must be cleared.
    app.forget();
    apply_command_line(app, static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(app.calls, c.calls);
  }
}

TEST_F(OptionPasses, FileOptionsFillTheNamesAndAct) {
  const std::string hex = temp_file("ello.hex");
  // The record puts the byte 0x77 at code address 0x0020, which shows below that the file was
  // loaded and not just named.
  write(hex, ":0100200077B3\n");
  // -h + "h..." names a file whose name lacks its first letter: "-hello.hex" loads "ello.hex".
  const std::string dir = hex.substr(0, hex.rfind('/') + 1);
  const std::string base = hex.substr(hex.rfind('/') + 1);
  const std::string option = "-H" + dir + base;
  const std::string input = "-Ievents.inp";
  const std::string output = "-ologfile.out";
  const char* argv[] = {"korvan", option.c_str(), input.c_str(), output.c_str()};
  apply_command_line(app, 4, argv);
  EXPECT_STREQ(app.hex_name, hex.c_str());
  EXPECT_EQ(chip.code.data[0x20], 0x77);
  EXPECT_STREQ(app.input_name, "events.inp");
  EXPECT_STREQ(chip.event_manager.input_event_file, "events.inp");
  EXPECT_STREQ(app.log_name, "logfile.out");
  EXPECT_STREQ(chip.event_manager.output_event_file, "logfile.out");

  const char* hello[] = {"korvan", "-hello.hex"};
  apply_command_line(app, 2, hello);
  EXPECT_STREQ(app.hex_name, "ello.hex");

  // A marker over the byte loaded earlier: if a bare -h loaded the previous file again, 0x77 would
  // come back.
  chip.code.data[0x20] = 0x55;
  const char* empty[] = {"korvan", "-h"};
  apply_command_line(app, 2, empty);
  EXPECT_STREQ(app.hex_name, "");
  EXPECT_EQ(chip.code.data[0x20], 0x55);  // nothing loaded
}

TEST_F(OptionPasses, HexAfterEnvironmentWinsAndEnvironmentAfterHexWins) {
  const std::string env_hex = temp_file("_env.hex");
  const std::string opt_hex = temp_file("_opt.hex");
  const std::string env = temp_file(".env");
  write(env_hex, ":0100000011EE\n");
  write(opt_hex, ":0100000022DD\n");
  // The first line of the environment file names the hex file to load; the other lines stay empty.
  write(env, env_hex + "\n\n\n");
  const std::string e = "-e" + env;
  const std::string h = "-h" + opt_hex;
  const char* env_first[] = {"korvan", e.c_str(), h.c_str()};
  apply_command_line(app, 3, env_first);
  EXPECT_EQ(chip.code.data[0], 0x22);
  EXPECT_STREQ(app.env_name, env.c_str());  // -e makes it the file in force
  // Both files write code address 0, so the byte left there tells which was loaded last: 0x22 when
  // -h comes second, 0x11 when -e does. In this order the environment also replaces the hex name.
  const char* hex_first[] = {"korvan", h.c_str(), e.c_str()};
  apply_command_line(app, 3, hex_first);
  EXPECT_EQ(chip.code.data[0], 0x11);
  EXPECT_STREQ(app.hex_name, env_hex.c_str());
}

// A name too long for its field is refused, never cut to another file's.
TEST_F(OptionPasses, LongNamesAreRefusedNotCut) {
  const std::string name(300, 'q');
  const std::string option = "-i" + name;
  const char* argv[] = {"korvan", option.c_str()};
  apply_command_line(app, 2, argv);
  EXPECT_STREQ(app.input_name, "");
  // The boundary is between 255 and 256 characters, as the terminating null needs a place too. A
  // refused copy leaves the field empty, as it was.
  EXPECT_FALSE(copy_name(app.log_name, std::string(256, 'r').c_str()));
  EXPECT_STREQ(app.log_name, "");
  EXPECT_TRUE(copy_name(app.log_name, std::string(255, 'r').c_str()));
}
