// The Serial terminal of the real program in a real terminal, tried as a
// new user would: run the echo example, open the window, type a line and
// see it come back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "tests/serial/vcd_reader.h"
#include "tests/tv/platform/tmux_session.h"

namespace {

using korvan_test::TmuxSession;

const std::string kKorvan = KORVAN_EXE;
const std::string kEcho = std::string(KORVAN_SOURCE_DIR) + "/examples/echo.hex";

TEST(KorvanSerialInTmux, TypeALineIntoTheEchoExampleAndSeeItBack) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(80, 25);
  ASSERT_TRUE(s.start(TmuxSession::quote(kKorvan) + " -h" + TmuxSession::quote(kEcho) + " --arcnet-output=/dev/null"))
      << s.lastError();
  ASSERT_TRUE(s.waitFor("Korvan")) << s.lastScreen();
  s.keys({"Enter"});  // closes the About box
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) { return sc.find("Korvan") == std::string::npos; }))
      << s.lastScreen();

  // View, Serial terminal: the last entry, after a separator.
  s.keys({"M-v", "End", "Enter"});
  ASSERT_TRUE(s.waitFor("Serial terminal")) << s.lastScreen();
  s.keys({"F9"});  // F-keys stay with the debugger: Run
  ASSERT_TRUE(s.waitFor("echo: type a line, Enter sends it back")) << s.lastScreen();

  s.keys({"h", "e", "l", "l", "o", "Enter"});
  EXPECT_TRUE(s.waitUntil([](const std::string& sc) {
    const auto banner = sc.find("echo: type a line");
    return banner != std::string::npos && sc.find("hello", banner) != std::string::npos;
  })) << s.lastScreen();

  s.keys({"M-x"});
  ASSERT_TRUE(s.waitFor("Exit korvan")) << s.lastScreen();
  s.keys({"Enter"});
  EXPECT_TRUE(s.waitForExit()) << s.lastScreen();
}

// A waveform file is whole when a fatal signal ends the program: its last
// change is there, written before the terminal was given back.
TEST(KorvanSerialInTmux, AWaveformFileIsFlushedWhenASignalEndsTheProgram) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const std::string vcd = "/tmp/korvan_vcd_" + std::to_string(::getpid()) + ".vcd";
  TmuxSession s(80, 25);
  const std::string script = TmuxSession::quote(kKorvan) + " -h" + TmuxSession::quote(kEcho) +
                             " --vcd=" + TmuxSession::quote(vcd) + "; echo \"rc=$?\"; sleep 30";
  ASSERT_TRUE(s.start("sh -c " + TmuxSession::quote(script))) << s.lastError();
  ASSERT_TRUE(s.waitFor("Korvan")) << s.lastScreen();
  s.keys({"Enter"});
  s.keys({"F9"});
  ASSERT_TRUE(s.waitFor("RUNNING")) << s.lastScreen();
  // Long enough for the file to pass its buffer, then stopped.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  s.keys({"C-F9"});
  ASSERT_TRUE(s.waitFor("READY")) << s.lastScreen();
  const std::string screen = s.capture();
  const size_t at = screen.find("SC=");
  ASSERT_NE(at, std::string::npos) << screen;
  const unsigned long long stopped = std::stoull(screen.substr(at + 3, 8), nullptr, 16);

  std::ifstream children("/proc/" + s.format("#{pane_pid}") + "/task/" + s.format("#{pane_pid}") + "/children");
  int pid = 0;
  ASSERT_TRUE(children >> pid) << "no program process";
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  ASSERT_TRUE(s.waitFor("rc=" + std::to_string(128 + SIGTERM))) << s.lastScreen();

  vcd_file f;
  std::string error;
  ASSERT_TRUE(read_vcd(vcd, f, error)) << error;
  std::remove(vcd.c_str());
  // The echo example's timer interrupt comes and goes every 24 cycles.
  EXPECT_GT(f.end_time, 0x10000u);
  EXPECT_LE(f.end_time, stopped);
  EXPECT_GE(f.end_time + 100, stopped);
}

}  // namespace
