// The demo program on the real terminal backend inside tmux: menus by F10,
// arrows, Enter and Alt+letter, hot keys with Ctrl and Alt, the dialog with
// its check boxes and input line, message boxes, a mouse click, and exit.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/tv/platform/tmux_session.h"

namespace {

using korvan_test::TmuxSession;

const std::string kDemo = TVDEMO_PATH;

bool has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

// An SGR mouse report for a click at the 0-based cell (x, y).
std::string click(int x, int y, bool release) {
  return "\x1b[<0;" + std::to_string(x + 1) + ";" + std::to_string(y + 1) + (release ? "m" : "M");
}

class DemoInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(s.start(kDemo)) << s.lastError();
    ASSERT_TRUE(s.waitFor("Window 2")) << s.lastScreen();
  }
  TmuxSession s{80, 25};
};

TEST_F(DemoInTmux, ClassicLookAtStart) {
  // A patterned desktop; the inactive window has a single line, the active
  // one a double line.
  ASSERT_TRUE(s.waitForAll({"  ≡  File  Windows", " F3 New  Ctrl-F3 Options  Alt-X Exit", "▒▒▒▒",
                            "┌───────────── Window 1", "╔═[■]═══════════ Window 2"}))
      << s.lastScreen();
  // Kept for the record of what the demo looks like.
  std::ofstream(std::string(KORVAN_BINARY_DIR) + "/tvdemo_screen.txt") << s.lastScreen();
}

TEST_F(DemoInTmux, F10ArrowsAndEnterChooseFromTheMenu) {
  s.keys({"F10", "Right", "Down"});
  ASSERT_TRUE(s.waitForAll({"│ New window       F3 │", "│ Options...  Ctrl-F3 │"})) << s.lastScreen();
  s.keys({"Enter"});
  EXPECT_TRUE(s.waitFor("Window 3")) << s.lastScreen();
}

TEST_F(DemoInTmux, AltLetterOpensMenuAndEscCloses) {
  s.keys({"M-w"});
  ASSERT_TRUE(s.waitForAll({"Tile", "Resize/move  Ctrl-F5"})) << s.lastScreen();
  s.keys({"Escape", "Escape"});
  EXPECT_TRUE(s.waitUntil([](const std::string& sc) { return !has(sc, "Tile"); })) << s.lastScreen();
}

TEST_F(DemoInTmux, CtrlF3DialogWithCheckBoxesAndInputLine) {
  s.keys({"C-F3"});
  ASSERT_TRUE(s.waitForAll({"Options ═", "[X] Sound"})) << s.lastScreen();
  // Down to "Colour", mark it; Tab to the input line, replace the name.
  s.keys({"Down", "Space", "Tab"});
  s.literal("tmux");
  s.keys({"Enter"});
  ASSERT_TRUE(s.waitForAll({"Name: tmux", "Options: 0003", "Warning"})) << s.lastScreen();
  s.keys({"Enter"});
  EXPECT_TRUE(s.waitUntil([](const std::string& sc) { return !has(sc, "Warning"); })) << s.lastScreen();
}

TEST_F(DemoInTmux, AltF7ShowsErrorBoxEscClosesIt) {
  s.keys({"M-F7"});
  ASSERT_TRUE(s.waitForAll({"Something went wrong", " Error "})) << s.lastScreen();
  s.keys({"Escape"});
  EXPECT_TRUE(s.waitUntil([](const std::string& sc) { return !has(sc, " Error "); })) << s.lastScreen();
}

TEST_F(DemoInTmux, MouseClickOnTitleOpensMenuClickOnItemChooses) {
  s.bytes(click(5, 0, false) + click(5, 0, true));  // "File"
  ASSERT_TRUE(s.waitFor("│ New window       F3 │")) << s.lastScreen();
  s.bytes(click(8, 2, false) + click(8, 2, true));  // its first item
  EXPECT_TRUE(s.waitFor("Window 3")) << s.lastScreen();
}

TEST_F(DemoInTmux, WindowKeysAndAltXExit) {
  s.keys({"F6"});  // Window 1 to the front: double line now
  // Window 2 behind it, single line.
  EXPECT_TRUE(s.waitForAll({"═ Window 1 ═", "─ Window 2 ─"})) << s.lastScreen();
  s.keys({"M-x"});
  ASSERT_TRUE(s.waitForExit()) << s.lastScreen();
  EXPECT_EQ(s.format("#{alternate_on}"), "0");
}

// Ctrl-Z stops the program as it stops other full-screen programs: the
// shell gets its screen and modes, and after fg the whole screen is back
// as it was and the keys work again.
TEST(DemoSuspend, CtrlZStopsAndFgBringsTheWholeScreenBack) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(80, 25);
  const std::string script =
      "set -m; " + TmuxSession::quote(kDemo) + "; echo \"stopped=$?\"; sleep 0.5; fg; echo \"rc=$?\"; sleep 30";
  ASSERT_TRUE(s.start("sh -c " + TmuxSession::quote(script))) << s.lastError();
  ASSERT_TRUE(s.waitForAll({"Window 2", "Alt-X Exit"})) << s.lastScreen();
  const std::string before = s.capture();
  s.keys({"C-z"});
  ASSERT_TRUE(s.waitFor("stopped=148")) << s.lastScreen();
  EXPECT_EQ(s.format("#{alternate_on}#{mouse_any_flag}"), "00");
  ASSERT_TRUE(s.waitUntil([&](const std::string& sc) { return sc == before; })) << s.lastScreen();
  EXPECT_EQ(s.format("#{alternate_on}#{mouse_any_flag}"), "11");
  s.keys({"M-x"});
  EXPECT_TRUE(s.waitFor("rc=0")) << s.lastScreen();
}

}  // namespace
