// The Serial terminal of the real program in a real terminal, tried as a
// new user would: run the echo example, open the window, type a line and
// see it come back.
#include <gtest/gtest.h>

#include <string>

#include "tests/tv/platform/tmux_session.h"

namespace {

using korvan_test::TmuxSession;

const std::string kKorvan = KORVAN_EXE;
const std::string kEcho = std::string(KORVAN_SOURCE_DIR) + "/examples/echo.hex";

TEST(KorvanSerialInTmux, TypeALineIntoTheEchoExampleAndSeeItBack) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(80, 25);
  ASSERT_TRUE(s.start(TmuxSession::quote(kKorvan) + " -h" + TmuxSession::quote(kEcho) +
                      " --arcnet-output=/dev/null"))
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

}  // namespace
