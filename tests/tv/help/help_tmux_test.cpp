// The demo's F1 help on the real terminal inside tmux: the topic of the
// focused window, a cross-reference followed by Enter and by a click, back
// with Backspace, Esc closes; a context without a topic.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/tv/platform/tmux_session.h"

namespace {

using korvan_test::TmuxSession;

bool has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

// The cell (column, row) where text first shows, counting characters, not
// bytes; (-1, -1) when it does not.
std::pair<int, int> cellOf(const std::string& screen, const std::string& text) {
  std::istringstream lines(screen);
  std::string line;
  for (int row = 0; std::getline(lines, line); ++row) {
    const size_t at = line.find(text);
    if (at == std::string::npos) continue;
    int column = 0;
    for (size_t i = 0; i < at; ++i) column += (uint8_t(line[i]) & 0xC0) != 0x80;
    return {column, row};
  }
  return {-1, -1};
}

std::string click(int x, int y, bool release) {
  return "\x1b[<0;" + std::to_string(x + 1) + ";" + std::to_string(y + 1) + (release ? "m" : "M");
}

class HelpInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(s.start(TVDEMO_PATH)) << s.lastError();
    ASSERT_TRUE(s.waitFor("Window 2")) << s.lastScreen();
  }
  TmuxSession s{80, 25};
};

TEST_F(HelpInTmux, F1ShowsTheWindowTopicAndFollowsACrossReference) {
  s.keys({"F1"});
  ASSERT_TRUE(s.waitForAll({"A window can be moved", "═ Help ═"})) << s.lastScreen();
  s.keys({"Enter"});  // the first cross-reference, "window keys"
  ASSERT_TRUE(s.waitFor("Ctrl-F5     move or size a window")) << s.lastScreen();
  s.keys({"BSpace"});
  ASSERT_TRUE(s.waitFor("A window can be moved")) << s.lastScreen();
  // Now by the mouse.
  // "window keys" is wrapped after "window".
  const auto [x, y] = cellOf(s.lastScreen(), "the window");
  ASSERT_GE(x, 0) << s.lastScreen();
  s.bytes(click(x + 5, y, false));
  s.bytes(click(x + 5, y, true));
  ASSERT_TRUE(s.waitFor("Alt-X       leave the demo")) << s.lastScreen();
  s.keys({"Escape"});
  EXPECT_TRUE(s.waitUntil([](const std::string& sc) { return !has(sc, "═ Help ═"); })) << s.lastScreen();
}

TEST_F(HelpInTmux, AContextWithoutTopicSaysSo) {
  s.keys({"F10", "Down"});  // the About entry
  ASSERT_TRUE(s.waitFor("About")) << s.lastScreen();
  s.keys({"F1"});
  EXPECT_TRUE(s.waitFor("No help available in this context.")) << s.lastScreen();
}

}  // namespace
