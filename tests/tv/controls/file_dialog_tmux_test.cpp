// The demo's file dialog and change-directory dialog on the real terminal
// inside tmux: open the file dialog, move into a directory, pick a file;
// change the directory through the tree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tv/platform/tmux_session.h"

namespace fs = std::filesystem;

namespace {

using korvan_test::TmuxSession;

bool has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

class FileDialogInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    dir = fs::temp_directory_path() / ("kvfd" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "top.txt") << "top";
    std::ofstream(dir / "sub" / "pick.txt") << "pick";
    dir = fs::canonical(dir);
    ASSERT_TRUE(s.start("sh -c 'cd \"" + dir.string() + "\" && exec \"" TVDEMO_PATH "\"'")) << s.lastError();
    ASSERT_TRUE(s.waitFor("Window 2")) << s.lastScreen();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  TmuxSession s{80, 25};
  fs::path dir;
};

TEST_F(FileDialogInTmux, OpenMoveIntoADirectoryAndPickAFile) {
  s.keys({"F2"});
  // The list and the info pane.
  ASSERT_TRUE(s.waitForAll({"Open a file", "sub/", "top.txt", dir.string() + "/*"})) << s.lastScreen();
  // To the list (on ".."), down to "sub/", Enter goes in.
  s.keys({"Tab", "Down", "Enter"});
  ASSERT_TRUE(s.waitForAll({"pick.txt", dir.string() + "/sub/*"})) << s.lastScreen();
  std::ofstream(std::string(KORVAN_BINARY_DIR) + "/tvdemo_file_dialog.txt") << s.lastScreen();
  s.keys({"Down", "Enter"});
  ASSERT_TRUE(s.waitForAll({"Chosen:", dir.string() + "/sub/pick.txt"})) << s.lastScreen();
  s.keys({"Enter"});
  EXPECT_TRUE(s.waitUntil([](const std::string& sc) { return !has(sc, "Chosen"); })) << s.lastScreen();
}

TEST_F(FileDialogInTmux, ChangeDirThroughTheTree) {
  s.keys({"M-f", "h"});
  ASSERT_TRUE(s.waitFor("Change Directory")) << s.lastScreen();
  // To the tree (on the start directory), down to "sub", OK.
  s.keys({"Tab", "Down"});
  ASSERT_TRUE(s.waitFor(dir.string() + "/sub")) << s.lastScreen();
  std::ofstream(std::string(KORVAN_BINARY_DIR) + "/tvdemo_chdir_dialog.txt") << s.lastScreen();
  s.keys({"M-k"});
  ASSERT_TRUE(s.waitForAll({"Directory:", dir.string() + "/sub"})) << s.lastScreen();
  s.keys({"Enter", "F2"});
  ASSERT_TRUE(s.waitFor("Open a file")) << s.lastScreen();
  EXPECT_TRUE(s.waitFor("pick.txt")) << "the file dialog starts in the new directory";
}

}  // namespace
