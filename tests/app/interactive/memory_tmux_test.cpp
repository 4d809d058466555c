// The memory and ARCNET windows of the real program in a real terminal,
// tried as a new user would: change a byte in "Change Internal Data
// Memory" and find it in the dump window, change a register in the SFR
// dialog and find it in the SFR memory window, open the ARCNET register
// window and the network status.
#include <gtest/gtest.h>

#include <string>

#include "tests/tv/platform/tmux_session.h"

namespace {

using korvan_test::TmuxSession;

const std::string kKorvan = KORVAN_EXE;

TEST(KorvanMemoryInTmux, ChangeBytesAndRegistersAndSeeThemInTheWindows) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(80, 25);
  ASSERT_TRUE(s.start(TmuxSession::quote(kKorvan) + " --arcnet-output=/dev/null")) << s.lastError();
  ASSERT_TRUE(s.waitFor("Korvan")) << s.lastScreen();
  s.keys({"Enter"});  // closes the About box
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) { return sc.find("Korvan") == std::string::npos; }))
      << s.lastScreen();

  // Edit, Memory Internal: the editor starts on the byte at 0000.
  s.keys({"M-e", "i"});
  ASSERT_TRUE(s.waitFor("Change Internal Data Memory")) << s.lastScreen();
  s.keys({"Right", "Right", "Right", "Enter"});  // the byte at 0001
  ASSERT_TRUE(s.waitFor("change value")) << s.lastScreen();
  s.keys({"5", "a", "Enter"});
  ASSERT_TRUE(s.waitFor("0000   00 5A 00")) << s.lastScreen();
  s.keys({"Escape"});
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) {
    return sc.find("Change Internal Data Memory") == std::string::npos;
  })) << s.lastScreen();

  // View, Memory Internal.
  s.keys({"M-v", "i"});
  ASSERT_TRUE(s.waitFor("Internal data memory")) << s.lastScreen();
  EXPECT_TRUE(s.waitFor("0000   00 5A 00 00")) << s.lastScreen();

  // Edit, SFR's symbolic (the fifth entry): P0, the 24th field, to C3.
  s.keys({"M-e", "Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(s.waitFor("Change Special Function Registers")) << s.lastScreen();
  for (int k = 0; k < 23; ++k) s.keys({"Tab"});
  s.keys({"c", "3", "Enter"});
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) {
    return sc.find("Change Special Function Registers") == std::string::npos;
  })) << s.lastScreen();
  s.keys({"M-v", "s"});
  ASSERT_TRUE(s.waitFor("SFR memory")) << s.lastScreen();
  EXPECT_TRUE(s.waitFor("0080   C3 07 00")) << s.lastScreen();

  // View, ArcNet Registers (fifth from the end: Source, Go to symbol, a
  // separator and Serial terminal follow it).
  s.keys({"M-v", "End", "Up", "Up", "Up", "Up", "Up", "Enter"});
  ASSERT_TRUE(s.waitFor("local 20010 Registers")) << s.lastScreen();
  EXPECT_TRUE(s.waitFor("Status           F1  Interrupt Mask   00")) << s.lastScreen();
  EXPECT_TRUE(s.waitFor("Diag Status      00  Command          FF")) << s.lastScreen();

  // Network Status has no menu entry: Alt-N.
  s.keys({"M-n"});
  EXPECT_TRUE(s.waitFor("Network Status")) << s.lastScreen();
  EXPECT_TRUE(s.waitFor("Arcnet Network with 2 nodes")) << s.lastScreen();

  s.keys({"M-x"});
  ASSERT_TRUE(s.waitFor("Exit korvan")) << s.lastScreen();
  s.keys({"Enter"});
  EXPECT_TRUE(s.waitForExit()) << s.lastScreen();
}

}  // namespace
