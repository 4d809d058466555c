// The change-directory dialog: the tree, moving in it, Chdir, Revert, a
// directory that cannot be entered, and OK changing the process's current
// directory (restored afterwards).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "staged_app.h"
#include "tv/chdir_dialog.h"
#include "tv/dir_list_box.h"
#include "tv/history_list.h"
#include "tv/input_line.h"
#include "tv/program.h"
#include "tv/register_controls.h"

namespace fs = std::filesystem;

namespace tv::test {
namespace {

// Runs the change-directory dialog over a scratch tree that becomes the process's current
// directory for each test. The long test gives the staged app a list of steps: each checks what
// the keys of the step before did, then pushes the keys for the next. The steps reach the dialog
// through the fixture's pointer, so it must be set before execView starts. The stream test never
// shows its dialog and only compares the tree before and after.
class ChDirDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearHistory();
    saved = fs::current_path();
    // The test's name is part of the directory, so two tests of this fixture never share a tree.
    root = fs::temp_directory_path() /
           ("korvan-chdir-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "alpha" / "inner");
    fs::create_directories(root / "Beta");
    // Neither the hidden directory nor the file may show up in the tree; the exact last three rows
    // checked below would differ if one did.
    fs::create_directories(root / ".hidden");
    std::ofstream(root / "afile") << "x";
    // The temporary directory can lie behind a symbolic link, while current_path() reports the
    // resolved path; without this the comparisons with root could fail. The path must exist by
    // now, so it comes after the creation.
    root = fs::canonical(root);
    fs::current_path(root);
  }
  void TearDown() override {
    // Leaves the tree before deleting it. The error_code overload keeps a failed removal from
    // throwing out of TearDown.
    fs::current_path(saved);
    std::error_code ec;
    fs::remove_all(root, ec);
    clearHistory();
  }
  std::vector<std::string> tail(int n) {
    const auto& l = dialog->dirList->list();
    return {l.end() - n, l.end()};
  }
  bool onScreen(const std::string& text) { return screen.rows().find(text) != std::string::npos; }

  TMemoryScreen screen{80, 25};
  TManualClock clock;
  TStagedApp app{screen, clock};
  fs::path saved, root;
  TChDirDialog* dialog = nullptr;
};

TEST_F(ChDirDialogTest, TreeChdirRevertAndOkChangeTheCurrentDirectory) {
  using V = std::vector<std::string>;
  // For a root of /tmp/x this is 3: the start directory is row 2 of the tree, and its
  // subdirectories are indented by 4 spaces.
  const int depth = int(std::distance(root.begin(), root.end()));  // "/" and each part
  const std::string pad(size_t(2 * (depth - 1)), ' ');
  auto& stages = app.stages;
  stages = {
      [&] {  // the way down, then the subdirectories; the field holds the start
        EXPECT_EQ(dialog->dirList->list().front(), "/");
        // The literals are split because a hex escape takes every hex digit after it, and "alpha"
        // and "Beta" both begin with one.
        EXPECT_EQ(tail(3), (V{std::string(pad.size() - 2, ' ') + "\xC0\xC4" + root.filename().string(),
                              pad + "\xC3\xC4"
                                    "alpha",
                              pad + "\xC0\xC4"
                                    "Beta"}));
        EXPECT_EQ(dialog->dirInput->text(), root.string());
        EXPECT_EQ(dialog->dirList->focused, depth - 1) << "the focus on the start directory";
        EXPECT_TRUE(onScreen(" Change Directory ")) << screen.rows();
        screen.pushKey(kbTab);
        screen.pushKey(kbDown);
      },
      [&] {  // moving puts the focused directory into the field; Enter goes in
        EXPECT_EQ(dialog->dirInput->text(), (root / "alpha").string());
        screen.pushKey(kbEnter);
      },
      [&] {
        EXPECT_EQ(dialog->dirList->directory(), root / "alpha");
        EXPECT_EQ(dialog->dirList->list().back(), pad +
                                                      "  \xC0\xC4"
                                                      "inner");
        EXPECT_EQ(fs::current_path(), root) << "not yet changed";
        screen.pushKey(kbAltR);  // Revert
      },
      [&] {
        EXPECT_EQ(dialog->dirList->directory(), root);
        EXPECT_EQ(dialog->dirInput->text(), root.string());
        // A file where a directory is expected, through Chdir.
        screen.pushKey(kbAltN);
        // Clears the path already in the field, so the typed name replaces it.
        screen.pushKey(ctrlKey('y'));
        screen.pushText("afile");
        screen.pushKey(kbAltC);
      },
      [&] {
        EXPECT_TRUE(onScreen("Cannot change to directory")) << screen.rows();
        EXPECT_TRUE(onScreen("Not a directory")) << screen.rows();
        screen.pushKey(kbEnter);
      },
      [&] {  // and through OK
        EXPECT_EQ(dialog->dirList->directory(), root) << "the tree stays";
        // The field still holds "afile", so OK fails the same way and the dialog must stay open.
        screen.pushKey(kbEnter);
      },
      [&] {
        EXPECT_TRUE(onScreen("Cannot change to directory")) << screen.rows();
        screen.pushKey(kbEnter);
      },
      [&] {  // a relative name, then OK
        EXPECT_EQ(fs::current_path(), root);
        screen.pushKey(kbAltN);
        screen.pushKey(ctrlKey('y'));
        // The newline serves as Enter. The name resolves from root to root/alpha, which the checks
        // after execView expect.
        screen.pushText("alpha/inner/..\n");
      },
  };
  dialog = new TChDirDialog(cdNormal, 7);
  EXPECT_EQ(TProgram::deskTop->execView(dialog), cmOK);
  // A step that never ran would skip its checks silently; this proves that all of them were
  // reached.
  EXPECT_EQ(app.next, stages.size());
  EXPECT_EQ(fs::current_path(), root / "alpha");
  EXPECT_EQ(historyStr(7, 0), (root / "alpha").string()) << "the history keeps the full path";
  TView::destroy(dialog);

  // Cancel changes nothing.
  stages = {[&] { screen.pushText("/"); }};
  // Starts the new list from its first step.
  app.next = 0;
  dialog = new TChDirDialog(cdHelpButton, 7);
  EXPECT_EQ(TProgram::deskTop->execView(dialog), cmCancel);
  EXPECT_EQ(fs::current_path(), root / "alpha");
  EXPECT_EQ(historyCount(7), 1);
  TView::destroy(dialog);
}

TEST_F(ChDirDialogTest, ComesBackFromAStream) {
  TStreamableTypes::registerFramework();
  registerControls();
  dialog = new TChDirDialog(cdNormal, 0);
  TMemoryOutStream out;
  out.writeObject(dialog);
  TMemoryInStream in(out.data());
  auto* back = dynamic_cast<TChDirDialog*>(in.readObject());
  ASSERT_TRUE(in.good());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->dirList->directory(), root);
  EXPECT_EQ(back->dirList->list(), dialog->dirList->list());
  delete back;
  delete dialog;
}

}  // namespace
}  // namespace tv::test
