// The C example in the real program in a real terminal: its symbols load
// beside the HEX file, View, Source shows the C line where a run stopped,
// and Go to symbol brings a function into a code window.
#include <gtest/gtest.h>

#include <string>

#include "tests/tv/platform/tmux_session.h"

namespace {

using korvan_test::TmuxSession;

const std::string kKorvan = KORVAN_EXE;
const std::string kExamples = std::string(KORVAN_SOURCE_DIR) + "/examples";

TEST(KorvanSourceInTmux, SourceWindowAndGoToSymbolOnTheCExample) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(80, 25);
  // From the examples folder, as the walk-through does.
  ASSERT_TRUE(
      s.start("sh -c " + TmuxSession::quote("cd " + TmuxSession::quote(kExamples) + " && exec " +
                                            TmuxSession::quote(kKorvan) + " -hticker.ihx --arcnet-output=/dev/null")))
      << s.lastError();
  ASSERT_TRUE(s.waitFor("Korvan")) << s.lastScreen();
  s.keys({"Enter"});  // closes the About box
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) { return sc.find("Korvan") == std::string::npos; }))
      << s.lastScreen();

  // Run Till PC 00D3, the first address of line 52.
  s.keys({"M-F9"});
  ASSERT_TRUE(s.waitFor("Run until PC:")) << s.lastScreen();
  s.literal("00D3");
  s.keys({"Enter"});
  ASSERT_TRUE(s.waitFor("PC=00D3")) << s.lastScreen();
  // View, Source: above Go to symbol, the separator and Serial terminal.
  s.keys({"M-v", "End", "Up", "Up", "Enter"});
  ASSERT_TRUE(s.waitFor("Source")) << s.lastScreen();
  EXPECT_TRUE(s.waitFor("while (ticks == last_tick)")) << s.lastScreen();
  // The cursor on the pc's line.
  EXPECT_TRUE(s.waitFor(" >   52         remember(slot, read_sensor(last_tick));")) << s.lastScreen();

  // Go to symbol: narrowed to remember, into a new code window.
  s.keys({"M-l"});
  ASSERT_TRUE(s.waitFor("Go to symbol")) << s.lastScreen();
  s.keys({"r", "e", "m", "e", "m"});
  ASSERT_TRUE(s.waitFor("Name: remem")) << s.lastScreen();
  s.keys({"Enter"});
  ASSERT_TRUE(s.waitFor("Instructions")) << s.lastScreen();
  EXPECT_TRUE(s.waitFor(" 0086   E582       mov   A,DPL")) << s.lastScreen();

  s.keys({"M-x"});
  ASSERT_TRUE(s.waitFor("Exit korvan")) << s.lastScreen();
  s.keys({"Enter"});
  EXPECT_TRUE(s.waitForExit()) << s.lastScreen();
}

}  // namespace
