// The real program in a stock xterm (default resources, UTF-8 locale) on a
// private X server: Alt-X opens the exit dialog and Enter ends the program,
// and on a 256-colour terminal the dialogs have the classic shades instead
// of the terminal's own grey.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "tests/tv/platform/tmux_session.h"
#include "tests/tv/platform/xterm_session.h"

namespace {

using korvan_test::TmuxSession;
using korvan_test::XtermSession;

const std::string kKorvan = KORVAN_EXE;
const std::string kExample = std::string(KORVAN_SOURCE_DIR) + "/examples/counter.hex";

struct Terminal {
  const char* name;  // xterm's -tn; empty: its own default (xterm)
  uint32_t grey;  // the dialogs' light grey as xterm shows it
  uint32_t otherGrey;  // a grey that must not be seen
};

class KorvanInXterm : public testing::TestWithParam<Terminal> {};

TEST_P(KorvanInXterm, AltXOpensTheExitDialogAndEnterEndsTheProgram) {
  const std::string missing = XtermSession::missing();
  if (!missing.empty()) GTEST_SKIP() << missing << " is not installed";
  const std::string status = "/tmp/korvan_xterm_" + std::to_string(::getpid()) + "_" + GetParam().name + ".status";
  std::remove(status.c_str());
  XtermSession x;
  ASSERT_TRUE(x.start(TmuxSession::quote(kKorvan) + " -h" + TmuxSession::quote(kExample) +
                          " --arcnet-output=/dev/null; echo $? > " + status,
                      GetParam().name));
  // The desktop and the About box are drawn: the program reads its keys now.
  ASSERT_TRUE(x.waitUntil([](const XtermSession::Image& i) { return i.count(GetParam().grey) > 20000; }))
      << "grey pixels: " << x.lastShot().count(GetParam().grey);
  EXPECT_EQ(x.lastShot().count(GetParam().otherGrey), 0);

  ASSERT_TRUE(x.keys("Return"));  // closes the About box
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x.keys("alt+x"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x.keys("Return"));  // OK in the exit dialog
  EXPECT_TRUE(x.waitForExit());
  std::ifstream in(status);
  std::string code;
  EXPECT_TRUE(in >> code);
  EXPECT_EQ(code, "0");
  std::remove(status.c_str());
}

// xterm's own grey is E5E5E5; the classic one is AAAAAA, shown as the
// nearest of the 256 colours, A8A8A8.
INSTANTIATE_TEST_SUITE_P(Terms, KorvanInXterm,
                         testing::Values(Terminal{"xterm", 0xE5E5E5, 0xA8A8A8},
                                         Terminal{"xterm-256color", 0xA8A8A8, 0xE5E5E5}),
                         [](const auto& test_case) {
                           std::string n = test_case.param.name;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
