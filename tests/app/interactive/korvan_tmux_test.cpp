// The real program in a real terminal, used as a new user would: start it
// on the example firmware, close the About box, trace, run and stop, exit.
// And the long options of the interactive program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstring>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/batch/run_korvan.h"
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

// The first screen of scripts/start.sh: the C example with its symbols and
// the example folder's desktop file, a debugger with its windows open.
TEST(KorvanInTmux, TheStartScriptsFirstScreenIsALiveDebugger) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(80, 25);
  const std::string examples = std::string(KORVAN_SOURCE_DIR) + "/examples";
  ASSERT_TRUE(s.start("sh -c " + TmuxSession::quote("cd " + TmuxSession::quote(examples) + " && " +
                                                    TmuxSession::quote(kKorvan) + " -hticker.ihx -d")))
      << s.lastError();
  ASSERT_TRUE(s.waitForAll({"About"})) << s.lastScreen();
  s.keys({"Enter"});
  ASSERT_TRUE(s.waitForAll({"Instructions", "Source", "Registers", "Stack", "Internal data memory"}, {"About"}))
      << s.lastScreen();
  // Into main with a source-line step: the Source window names its file.
  s.keys({"F11"});
  EXPECT_TRUE(s.waitForAll({"Source ticker.c"})) << s.lastScreen();
}

// An event file that opens and then fails on its first read is said in a
// box once the About box is gone, and the program goes on without events.
TEST(KorvanInTmux, AnEventFileThatFailsWhileReadIsReported) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(80, 25);
  ASSERT_TRUE(s.start(TmuxSession::quote(kKorvan) + " -h" + TmuxSession::quote(kExample) + " -i/proc/self/mem"))
      << s.lastError();
  ASSERT_TRUE(s.waitFor("About")) << s.lastScreen();
  s.keys({"Enter"});
  ASSERT_TRUE(
      s.waitForAll({"Warning", "Cannot read input event file", "/proc/self/mem: Input/output error"}, {"About"}))
      << s.lastScreen();
  s.keys({"Enter"});
  ASSERT_TRUE(s.waitForAll({"Files"}, {"Warning"})) << s.lastScreen();
  s.keys({"F7"});
  EXPECT_TRUE(s.waitForAll({"READY"}, {"Warning"})) << s.lastScreen();
}

// After -eproject.env the exit dialog's Save Environment writes that file.
TEST(KorvanInTmux, TheExitDialogSavesTheEnvironmentLoadedWithDashE) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const std::string dir = "/tmp/korvan_exit_env_" + std::to_string(::getpid());
  ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir + " && cp " + TmuxSession::quote(kExample) + " " +
                         dir + "/counter.hex && printf 'counter.hex\\n\\n\\n0007 FF\\n' > " + dir + "/project.env")
                            .c_str()),
            0);
  TmuxSession s(80, 25);
  ASSERT_TRUE(s.start("sh -c " + TmuxSession::quote("cd " + dir + " && " + TmuxSession::quote(kKorvan) +
                                                    " -eproject.env; echo $? > " + dir + "/status")))
      << s.lastError();
  ASSERT_TRUE(s.waitFor("About")) << s.lastScreen();
  s.keys({"Enter"});
  ASSERT_TRUE(s.waitForAll({"Files"}, {"About"})) << s.lastScreen();
  s.keys({"M-x"});
  ASSERT_TRUE(s.waitFor("Exit korvan")) << s.lastScreen();
  s.keys({"Down", "Space"});
  ASSERT_TRUE(s.waitFor("[X] Save Environment")) << s.lastScreen();
  s.keys({"Enter"});
  std::string code;
  for (int waited = 0; waited < 5000 && code.empty(); waited += 20) {
    std::ifstream(dir + "/status") >> code;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(code, "0") << s.capture();
  std::ifstream env(dir + "/project.env");
  std::vector<std::string> lines;
  for (std::string line; std::getline(env, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[0], "counter.hex");
  EXPECT_EQ(lines[3], "0007 FF");  // the breakpoint the file gave, saved back
  std::system(("rm -rf " + dir).c_str());
}

TEST(KorvanInTmux, TraceRunStopAndExit) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(80, 25);
  StatusFile status;
  ASSERT_TRUE(s.start(status.command("-h" + TmuxSession::quote(kExample) + " --arcnet-output=/dev/null")))
      << s.lastError();
  ASSERT_TRUE(s.waitForAll({"Korvan", "About", KORVAN_VERSION, "STEP", "SC=00000000  PC=0000"})) << s.lastScreen();

  s.keys({"Enter"});  // OK closes the About box
  ASSERT_TRUE(s.waitForAll({"Files"}, {"Korvan"})) << s.lastScreen();

  // MOV SP,#50h (3 bytes, 2 cycles), then MOV R7,#0 (2 bytes, 1 cycle).
  s.keys({"F7"});
  ASSERT_TRUE(s.waitForAll({"SC=00000002  PC=0003", "READY"})) << s.lastScreen();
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
  ASSERT_TRUE(s.waitForAll({"Exit korvan", "Save Desktop"})) << s.lastScreen();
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

// The View menu item at `position` (0 = "Instruction"), chosen with the keys.
void openView(TmuxSession& s, int position) {
  s.keys({"M-v", "Home"});
  for (int i = 0; i < position; ++i) s.keys({"Down"});
  s.keys({"Enter"});
}

// The attributes in force where `text` starts on the screen: the last
// escape sequence before it.
std::string attributesBefore(const std::string& screen, const std::string& text) {
  const size_t at = screen.find(text);
  if (at == std::string::npos) return "missing";
  const size_t esc = screen.rfind('\x1b', at);
  return esc == std::string::npos ? "" : screen.substr(esc, screen.find('m', esc) - esc);
}

TEST(KorvanInTmux, WindowsFollowTracingAndAnimation) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(100, 50);
  StatusFile status;
  ASSERT_TRUE(s.start(status.command("-8 -h" + TmuxSession::quote(kExample) + " --arcnet-output=/dev/null")))
      << s.lastError();
  ASSERT_TRUE(s.waitFor("Korvan")) << s.lastScreen();
  s.keys({"Enter"});
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) { return sc.find("Korvan") == std::string::npos; }))
      << s.lastScreen();

  // Instructions, Registers, Stack, Internal data and SFR from the View menu.
  const struct {
    int position;
    const char* title;
  } windows[] = {{0, "Instructions"}, {8, "Registers"}, {9, "Stack"}, {4, "Internal data memory"}, {6, "SFR"}};
  for (const auto& w : windows) {
    openView(s, w.position);
    ASSERT_TRUE(s.waitFor(w.title)) << w.title << "\n" << s.lastScreen();
  }
  ASSERT_TRUE(s.waitFor("ACC     00")) << s.lastScreen();
  // Side by side, so that all of them show.
  s.keys({"M-w", "t"});
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) {
    return sc.find("Instructions") != std::string::npos && sc.find("Registers") != std::string::npos &&
           sc.find("Stack") != std::string::npos && sc.find("Internal data") != std::string::npos &&
           sc.find("SFR") != std::string::npos && sc.find(" 0000   758150") != std::string::npos &&
           sc.find("R0  00   00   00   00") != std::string::npos && sc.find("SP  = 07") != std::string::npos;
  })) << s.lastScreen();

  // One trace: MOV SP,#50h. The PC row moves to 0003, the stack view to SP 50.
  s.keys({"F7"});
  ASSERT_TRUE(s.waitForAll({"SC=00000002  PC=0003", "SP  = 50", "SP      50"})) << s.lastScreen();
  const std::string colours = s.captureWithAttributes();
  EXPECT_NE(attributesBefore(colours, " 0003   7F00"), attributesBefore(colours, "R0  00"))
      << "the PC row is highlighted\n"
      << colours;

  // Through the call into the subroutine: the return address on the stack.
  for (int i = 0; i < 9; ++i) s.keys({"F7"});
  ASSERT_TRUE(s.waitForAll({"PC=0023", "SP  = 52", "SP-01=51      17"})) << s.lastScreen();
  // Back from it, MOV R6,#20: the register bank shows R6 = 14.
  for (int i = 0; i < 7; ++i) s.keys({"F7"});
  ASSERT_TRUE(s.waitForAll({"R6  14   00   00   00", "SP  = 50"})) << s.lastScreen();

  // Animation redraws as it goes: the delay loop counts R6 down on screen.
  s.keys({"F8"});
  ASSERT_TRUE(s.waitFor("RUNNING")) << s.lastScreen();
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) { return sc.find("R6  14") == std::string::npos; }))
      << s.lastScreen();
  s.keys({"F8"});
  ASSERT_TRUE(s.waitFor("READY")) << s.lastScreen();
  // Nothing moves once stopped; the menu bar's clock may tick, so it is left out.
  const auto belowMenuBar = [](const std::string& screen) { return screen.substr(screen.find('\n') + 1); };
  const std::string stopped = belowMenuBar(s.capture());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(belowMenuBar(s.capture()), stopped);

  s.keys({"M-x"});
  ASSERT_TRUE(s.waitFor("Exit korvan")) << s.lastScreen();
  s.keys({"Enter"});
  EXPECT_EQ(status.wait(), "0") << s.capture();
}

// A first session as a new user has it, in a folder of their own: choose
// the example through the file dialog, load it with F4, set a breakpoint in
// the dialog, run to it, open two windows, save the environment and leave
// saving desktop and environment; then start again with both.
TEST(KorvanInTmux, FirstSessionAndBackAgain) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const std::string dir = "/tmp/korvan_session_" + std::to_string(::getpid());
  ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir + " && cp " + TmuxSession::quote(kExample) + " " +
                         dir + "/counter.hex")
                            .c_str()),
            0);
  const std::string statusPath = dir + "/status";
  auto command = [&](const std::string& args) {
    return "sh -c " + TmuxSession::quote("cd " + dir + " && " + TmuxSession::quote(kKorvan) + " " + args +
                                         " --arcnet-output=/dev/null; echo $? > " + statusPath);
  };
  auto waitStatus = [&] {
    for (int waited = 0; waited < 5000; waited += 20) {
      std::ifstream in(statusPath);
      std::string st;
      if (in >> st) return st;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::string();
  };
  auto gone = [](const char* text) {
    return [text](const std::string& sc) { return sc.find(text) == std::string::npos; };
  };
  {
    TmuxSession s(80, 25);
    ASSERT_TRUE(s.start(command(""))) << s.lastError();
    ASSERT_TRUE(s.waitFor("Korvan")) << s.lastScreen();
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitUntil(gone("Korvan"))) << s.lastScreen();

    s.keys({"C-F3"});
    ASSERT_TRUE(s.waitForAll({"Select hex file", "counter.hex"})) << s.lastScreen();  // in the list
    s.literal("counter.hex");
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitUntil(gone("Select hex file"))) << s.lastScreen();

    s.keys({"F4"});
    ASSERT_TRUE(s.waitForAll({"Select Enable/Disable", "counter.hex"})) << s.lastScreen();
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitUntil(gone("Select Enable/Disable"))) << s.lastScreen();

    s.keys({"M-F2"});
    ASSERT_TRUE(s.waitFor("Change Breakpoints")) << s.lastScreen();
    s.keys({"Space", "Tab"});
    s.literal("000B");
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitUntil(gone("Change Breakpoints"))) << s.lastScreen();

    s.keys({"F9"});
    ASSERT_TRUE(s.waitForAll({"Breakpoint Detection", "000B"})) << s.lastScreen();
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitFor("PC=000B")) << s.lastScreen();
    ASSERT_TRUE(s.waitFor("READY")) << s.lastScreen();

    s.keys({"M-v"});
    ASSERT_TRUE(s.waitFor("Instruction history")) << s.lastScreen();
    s.keys({"Enter"});  // the first entry, Instruction
    ASSERT_TRUE(s.waitFor("Instructions")) << s.lastScreen();
    s.keys({"M-v", "i"});
    ASSERT_TRUE(s.waitFor("Internal data memory")) << s.lastScreen();

    s.keys({"M-f", "s"});
    ASSERT_TRUE(s.waitFor("Enter Environment file")) << s.lastScreen();
    s.literal("proj.env");
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitFor("environment file saved")) << s.lastScreen();
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitUntil(gone("environment file saved"))) << s.lastScreen();

    s.keys({"M-x"});
    ASSERT_TRUE(s.waitFor("Exit korvan")) << s.lastScreen();
    s.keys({"Space", "Down", "Space"});
    ASSERT_TRUE(s.waitFor("[X] Save Environment")) << s.lastScreen();
    s.keys({"Enter"});
    EXPECT_EQ(waitStatus(), "0") << s.capture();
  }
  std::ifstream env(dir + "/proj.env");
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(env, line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[0], dir + "/counter.hex");  // the file dialog's whole path
  EXPECT_EQ(lines[3], "000B FF");
  EXPECT_EQ(std::ifstream(dir + "/korvanet.dst").good(), true);

  std::remove(statusPath.c_str());
  {
    TmuxSession s(80, 25);
    ASSERT_TRUE(s.start(command("-eproj.env -d"))) << s.lastError();
    ASSERT_TRUE(s.waitFor("Korvan")) << s.lastScreen();
    s.keys({"Enter"});
    // In their saved order: the last opened in front, the other behind it.
    ASSERT_TRUE(s.waitForAll({"Internal data memory"}, {"Korvan"})) << s.lastScreen();
    s.keys({"F6"});
    ASSERT_TRUE(s.waitFor("Instructions")) << s.lastScreen();

    s.keys({"M-F2"});
    ASSERT_TRUE(s.waitForAll({"Change Breakpoints", "[X] Enable Breakpoint at    000B"})) << s.lastScreen();
    s.keys({"F1"});
    ASSERT_TRUE(s.waitFor("Breakpoint and watchpoint dialogs")) << s.lastScreen();
    s.keys({"Escape"});
    ASSERT_TRUE(s.waitUntil(gone("Breakpoint and watchpoint dialogs"))) << s.lastScreen();
    s.keys({"Escape"});
    ASSERT_TRUE(s.waitUntil(gone("Change Breakpoints"))) << s.lastScreen();

    // The program is back too: it runs into the breakpoint again.
    s.keys({"F9"});
    ASSERT_TRUE(s.waitFor("Breakpoint Detection")) << s.lastScreen();
    s.keys({"Enter"});
    s.keys({"M-x"});
    ASSERT_TRUE(s.waitFor("Exit korvan")) << s.lastScreen();
    s.keys({"Enter"});
    EXPECT_EQ(waitStatus(), "0") << s.capture();
  }
  std::system(("rm -rf " + dir).c_str());
}

TEST(KorvanInteractiveOptions, HelpAndVersionNeedNoTerminal) {
  const korvan_result help = run_korvan({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--arcnet-input=FILE"), std::string::npos) << help.out;
  const korvan_result version = run_korvan({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "korvan " KORVAN_VERSION "\n");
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
