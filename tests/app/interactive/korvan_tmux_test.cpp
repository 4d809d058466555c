// The real program in a real terminal, used as a new user would: start it
// on the example firmware, close the About box, trace, run and stop, exit.
// And the long options of the interactive program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstring>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "tests/app/run_korvan.h"
#include "tests/tv/platform/tmux_session.h"

namespace {

using korvan_test::TmuxSession;

const std::string kKorvan = KORVAN_EXE;
const std::string kExample = std::string(KORVAN_SOURCE_DIR) + "/examples/counter.hex";

// The clock of the position field on the screen, -1 when there is none.
long long shownClock(const std::string& screen) {
  const size_t at = screen.find("SC=");
  if (at == std::string::npos || screen.size() < at + 11) return -1;
  const std::string digits = screen.substr(at + 3, 8);
  if (digits.find_first_not_of("0123456789ABCDEF") != std::string::npos) return -1;
  return std::stoll(digits, nullptr, 16);
}

// Runs the program under a shell that writes its exit status to a file
// (tmux does not always learn the status of a pane's command).
class StatusFile {
 public:
  StatusFile() {
    static int counter = 0;
    path_ = "/tmp/korvan_tmux_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".status";
    std::remove(path_.c_str());
  }
  ~StatusFile() { std::remove(path_.c_str()); }
  std::string command(const std::string& args) const {
    return "sh -c " + TmuxSession::quote(TmuxSession::quote(kKorvan) + " " + args + "; echo $? > " + path_);
  }
  // The status once the program has ended, empty after the time limit.
  std::string wait(int timeoutMs = 5000) const {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
      std::ifstream in(path_);
      std::string status;
      if (in >> status) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }

 private:
  std::string path_;
};

TEST(KorvanInTmux, TraceRunStopAndExit) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(80, 25);
  StatusFile status;
  ASSERT_TRUE(s.start(status.command("-h" + TmuxSession::quote(kExample) + " --arcnet-output=/dev/null")))
      << s.lastError();
  ASSERT_TRUE(s.waitFor("Korvan")) << s.lastScreen();
  EXPECT_NE(s.lastScreen().find("About"), std::string::npos) << s.lastScreen();
  EXPECT_NE(s.lastScreen().find("3.2"), std::string::npos) << s.lastScreen();
  EXPECT_NE(s.lastScreen().find("STEP"), std::string::npos) << s.lastScreen();
  EXPECT_NE(s.lastScreen().find("SC=00000000  PC=0000"), std::string::npos) << s.lastScreen();

  s.keys({"Enter"});  // OK closes the About box
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) { return sc.find("Korvan") == std::string::npos; }))
      << s.lastScreen();
  EXPECT_NE(s.lastScreen().find("Files"), std::string::npos) << s.lastScreen();

  // MOV SP,#50h (3 bytes, 2 cycles), then MOV R7,#0 (2 bytes, 1 cycle).
  s.keys({"F7"});
  ASSERT_TRUE(s.waitFor("SC=00000002  PC=0003")) << s.lastScreen();
  EXPECT_NE(s.lastScreen().find("READY"), std::string::npos) << s.lastScreen();
  s.keys({"F7"});
  ASSERT_TRUE(s.waitFor("SC=00000003  PC=0005")) << s.lastScreen();

  s.keys({"F9"});
  ASSERT_TRUE(s.waitFor("RUNNING")) << s.lastScreen();
  // The field follows the run while it goes on.
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) { return shownClock(sc) > 0x1000; })) << s.lastScreen();
  s.keys({"F9"});
  ASSERT_TRUE(s.waitFor("READY")) << s.lastScreen();
  const long long stoppedAt = shownClock(s.lastScreen());
  EXPECT_GT(stoppedAt, 0x1000);
  // Stopped means stopped: the field no longer moves.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(shownClock(s.capture()), stoppedAt) << s.lastScreen();

  s.keys({"M-x"});
  ASSERT_TRUE(s.waitFor("Exit korvan")) << s.lastScreen();
  EXPECT_NE(s.lastScreen().find("Save Desktop"), std::string::npos) << s.lastScreen();
  s.keys({"Enter"});
  EXPECT_EQ(status.wait(), "0") << s.capture();
}

// A signal that ends the program gives the terminal back first: the shell
// finds its modes, the normal screen and no mouse reporting.
class KorvanSignal : public ::testing::TestWithParam<int> {};

TEST_P(KorvanSignal, LeavesTheTerminalRestored) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const int sig = GetParam();
  TmuxSession s(80, 25);
  const std::string script = "ulimit -c 0; " + TmuxSession::quote(kKorvan) + " -h" + TmuxSession::quote(kExample) +
                             "; echo \"rc=$?\"; echo \"modes=$(stty -a | tr ' ' '\\n' | grep -xE -- "
                             "'-?(isig|icanon|echo)' | tr '\\n' ,)\"; sleep 30";
  ASSERT_TRUE(s.start("sh -c " + TmuxSession::quote(script))) << s.lastError();
  ASSERT_TRUE(s.waitFor("Korvan")) << s.lastScreen();
  ASSERT_EQ(s.format("#{alternate_on}#{mouse_any_flag}"), "11");
  // The program is the only child of the pane's shell.
  std::ifstream children("/proc/" + s.format("#{pane_pid}") + "/task/" + s.format("#{pane_pid}") + "/children");
  int pid = 0;
  ASSERT_TRUE(children >> pid) << "no program process";
  ASSERT_EQ(::kill(pid, sig), 0);
  ASSERT_TRUE(s.waitFor("modes=")) << s.lastScreen();
  const std::string screen = s.capture();
  EXPECT_NE(screen.find("rc=" + std::to_string(128 + sig)), std::string::npos) << screen;
  EXPECT_NE(screen.find("modes=isig,icanon,echo,"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Files"), std::string::npos) << "still on the program's screen\n" << screen;
  EXPECT_EQ(s.format("#{alternate_on}#{mouse_any_flag}"), "00");
}

INSTANTIATE_TEST_SUITE_P(Signals, KorvanSignal, ::testing::Values(SIGQUIT, SIGPIPE, SIGUSR1),
                         [](const auto& test_case) { return std::string(sigabbrev_np(test_case.param)); });

TEST(KorvanInTmux, CancelledExitKeepsTheProgramRunning) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(80, 25);
  StatusFile status;
  ASSERT_TRUE(s.start(status.command(""))) << s.lastError();
  ASSERT_TRUE(s.waitFor("Korvan")) << s.lastScreen();
  s.keys({"Enter"});
  s.keys({"M-x"});
  ASSERT_TRUE(s.waitFor("Exit korvan")) << s.lastScreen();
  s.keys({"Escape"});
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) { return sc.find("Exit korvan") == std::string::npos; }))
      << s.lastScreen();
  EXPECT_NE(s.format("#{pane_dead}"), "1");
  // The status line's Alt-X item leads to the same dialog; OK ends it.
  s.keys({"M-x"});
  ASSERT_TRUE(s.waitFor("Exit korvan")) << s.lastScreen();
  s.keys({"Enter"});
  EXPECT_EQ(status.wait(), "0") << s.capture();
}

TEST(KorvanInteractiveOptions, HelpAndVersionNeedNoTerminal) {
  const korvan_result help = run_korvan({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--arcnet-input=FILE"), std::string::npos) << help.out;
  const korvan_result version = run_korvan({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "korvan 3.2\n");
}

TEST(KorvanInteractiveOptions, RunOptionsOfTheBatchModeAreRefused) {
  for (const char* option : {"--steps=5", "--trace", "--dump=iram", "--until-pc=0100"}) {
    SCOPED_TRACE(option);
    const korvan_result r = run_korvan({option});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("works only with --batch"), std::string::npos) << r.err;
  }
}

}  // namespace
