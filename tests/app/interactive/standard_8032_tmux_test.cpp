// The firmware hint of the interactive program: SDCC's start-up as it comes
// reaches past 0x80 indirectly, and korvan says so in one box, once; with
// --standard-8032 it runs without one.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/tv/platform/tmux_session.h"

namespace {

using korvan_test::TmuxSession;

const std::string kKorvan = KORVAN_EXE;
const std::string kFirmware = std::string(KORVAN_SOURCE_DIR) + "/tests/batch/programs/xdata_pdata.ihx";

void start(TmuxSession& s, const std::string& options) {
  ASSERT_TRUE(s.start(TmuxSession::quote(kKorvan) + " -h" + TmuxSession::quote(kFirmware) + " --no-symbols " + options))
      << s.lastError();
  ASSERT_TRUE(s.waitForAll({"About", "STEP"})) << s.lastScreen();
  s.keys({"Enter"});  // closes the About box
  ASSERT_TRUE(s.waitFor("Files")) << s.lastScreen();
}

TEST(FirmwareHintInTmux, OneBoxOnTheFirstFoldAndNoneAsAStandard8032) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  {
    TmuxSession s(80, 25);
    start(s, "");
    s.keys({"F9"});
    ASSERT_TRUE(s.waitForAll({"Warning", "korvan: notice: indirect access to", "internal address FF at PC 0038",
                              "lands on 0x00 (the chip has", "simulates a standard 8032"}))
        << s.lastScreen();
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitForAll({"RUNNING"}, {"Warning"})) << s.lastScreen();
    // The loop goes on folding; the box does not come back, also after a
    // stop and a new run.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    s.keys({"F9"});
    ASSERT_TRUE(s.waitFor("READY")) << s.lastScreen();
    s.keys({"F9"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(s.capture().find("Warning"), std::string::npos) << s.lastScreen();
  }
  {
    TmuxSession s(80, 25);
    start(s, "--standard-8032");
    s.keys({"F9"});
    ASSERT_TRUE(s.waitFor("RUNNING")) << s.lastScreen();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(s.capture().find("Warning"), std::string::npos) << s.lastScreen();
  }
}

}  // namespace
