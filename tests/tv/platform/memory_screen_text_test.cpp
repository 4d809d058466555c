#include "tv/memory_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace tv {
namespace {

// Text injected into the in-memory screen decodes as the terminal would.
TEST(MemoryScreenText, DecodesLikeTheTerminal) {
  TMemoryScreen screen;
  screen.pushText("a1 \t\x7f\n\x1b[1;5R\x1bx\x1b");
  const std::vector<TKeyCode> want = {0x1E61, 0x0231, kbSpace, kbTab, kbBack, kbEnter, kbCtrlF3, kbAltX, kbEsc};
  std::vector<TKeyCode> got;
  TEvent e;
  while (screen.poll(e, 0)) {
    ASSERT_EQ(e.what, evKeyDown);
    got.push_back(e.keyDown.keyCode);
  }
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace tv
