// The file dialog on one temporary directory tree: the listing (folders
// first, case ignored, dot names hidden), a new wildcard, entering and
// leaving a directory, directories that cannot be read (removed while
// shown, a file where a directory is expected), Clear, a new file name
// accepted and answered with its full path, and history for the name.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "staged_app.h"
#include "tv/button.h"
#include "tv/file_dialog.h"
#include "tv/file_info_pane.h"
#include "tv/file_input_line.h"
#include "tv/file_list.h"
#include "tv/history_list.h"
#include "tv/register_controls.h"

namespace fs = std::filesystem;

namespace tv::test {
namespace {

void touch(const fs::path& p, const std::string& text = "x") { std::ofstream(p) << text; }

// root: PROG.HEX alpha.hex beta.inp notes.txt afile .hidden.hex .git/
//       Zeta/ sub/ (Deep.INP inner.hex)
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearHistory();
    root = fs::temp_directory_path() / ("korvan-filedlg-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "sub");
    fs::create_directories(root / "Zeta");
    fs::create_directories(root / ".git");
    root = fs::canonical(root);
    touch(root / "PROG.HEX", "0123456789");
    touch(root / "alpha.hex");
    touch(root / "beta.inp");
    touch(root / "notes.txt");
    touch(root / "afile");
    touch(root / ".hidden.hex");
    touch(root / "sub" / "Deep.INP");
    touch(root / "sub" / "inner.hex");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
    clearHistory();
  }

  TFileDialog* make(uint16_t options = fdOpenButton | fdClearButton) {
    dialog = new TFileDialog("*.hex", "Select hex file", "~N~ame", options, 100);
    return dialog;
  }
  std::string at(const fs::path& p) { return p.string(); }
  std::vector<std::string> listed() { return dialog->fileList->list(); }
  bool onScreen(const std::string& text) { return screen.rows().find(text) != std::string::npos; }

  TMemoryScreen screen{80, 25};
  TManualClock clock;
  TStagedApp app{screen, clock};
  fs::path root;
  TFileDialog* dialog = nullptr;
  std::vector<std::function<void()>>& stages = app.stages;
  size_t& next = app.next;
};

TEST_F(FileDialogTest, ScenarioOnOneTree) {
  using V = std::vector<std::string>;
  stages = {
      [&] {  // the listing; the focus is on the name field
        EXPECT_EQ(listed(), (V{"../", "sub/", "Zeta/", "alpha.hex", "PROG.HEX"}));
        EXPECT_EQ(dialog->directory(), at(root));
        EXPECT_EQ(dialog->infoPane->pathLine(), at(root / "*.hex"));
        EXPECT_TRUE(onScreen(" Select hex file ")) << screen.rows();
        EXPECT_TRUE(onScreen("PROG.HEX"));
        screen.pushText("*.INP\n");
      },
      [&] {  // a new wildcard, the focus in the list
        EXPECT_EQ(dialog->wildCard, "*.INP");
        EXPECT_EQ(listed(), (V{"../", "sub/", "Zeta/", "beta.inp"}));
        EXPECT_EQ(dialog->nameLine->text(), "../*.INP") << "the field shows the focused entry";
        screen.pushKey(kbDown);
        screen.pushKey(kbEnter);
      },
      [&] {  // Enter on a directory enters it
        EXPECT_EQ(dialog->directory(), at(root / "sub"));
        EXPECT_EQ(listed(), (V{"../", "Deep.INP"}));
        screen.pushKey(kbDown);  // the info pane shows the file
      },
      [&] {
        EXPECT_NE(dialog->infoPane->entryLine().find("Deep.INP"), std::string_view::npos);
        EXPECT_NE(dialog->infoPane->entryLine().find(" 1  "), std::string_view::npos) << dialog->infoPane->entryLine();
        screen.pushKey(kbUp);
        screen.pushKey(kbEnter);  // ".." leaves it
      },
      [&] {
        EXPECT_EQ(dialog->directory(), at(root));
        // A directory removed while the dialog shows it.
        fs::remove_all(root / "sub");
        screen.pushKey(kbDown);
        screen.pushKey(kbEnter);
      },
      [&] {  // the message box
        EXPECT_TRUE(onScreen("Cannot read directory")) << screen.rows();
        EXPECT_TRUE(onScreen("Error"));
        screen.pushKey(kbEnter);
      },
      [&] {  // still usable: the same directory, the reason in the pane
        EXPECT_EQ(dialog->directory(), at(root));
        EXPECT_NE(dialog->infoPane->messageLine().find("Cannot read directory " + at(root / "sub")),
                  std::string_view::npos)
            << dialog->infoPane->messageLine();
        // A file where a directory is expected.
        screen.pushKey(kbAltN);
        screen.pushKey(ctrlKey('y'));
        screen.pushText("afile/\n");
      },
      [&] {
        EXPECT_TRUE(onScreen("Cannot read directory")) << screen.rows();
        EXPECT_TRUE(onScreen("Not a directory")) << screen.rows();
        screen.pushKey(kbEnter);
      },
      [&] {  // a new file, typed with a detour, is accepted with its full path
        EXPECT_EQ(dialog->directory(), at(root));
        screen.pushKey(ctrlKey('y'));
        screen.pushText("Zeta/../new.out\n");
      },
  };
  std::string path = "untouched";
  EXPECT_EQ(execFileDialog(make(), at(root / "*.hex"), path), cmFileOpen);
  EXPECT_EQ(next, stages.size());
  EXPECT_EQ(path, at(root / "new.out"));
  EXPECT_FALSE(fs::exists(root / "new.out")) << "choosing does not create";
  ASSERT_EQ(historyCount(100), 1);
  EXPECT_EQ(historyStr(100, 0), at(root / "new.out")) << "the history keeps the full path";
  app.pump();

  // Clear ends the dialog with 1003 and an empty name; nothing recorded.
  stages = {[&] { screen.pushKey(kbAltC); }};
  next = 0;
  EXPECT_EQ(execFileDialog(make(), at(root / "*.hex"), path), cmFileClear);
  EXPECT_EQ(cmFileClear, 1003);
  EXPECT_EQ(path, "");
  app.pump();

  // Cancel leaves the name and the history alone.
  path = "kept";
  stages = {[&] { screen.pushText("alpha.hex"); }};
  next = 0;
  EXPECT_EQ(execFileDialog(make(), at(root / "*.hex"), path), cmCancel);
  EXPECT_EQ(path, "kept");
  EXPECT_EQ(historyCount(100), 1);
  app.pump();

  // A double click on a file picks it.
  stages = {[&] {
    // alpha.hex is the third entry: left column, third row of the list.
    const TPoint p = dialog->fileList->makeGlobal({2, 2});
    screen.pushMouse(evMouseDown, p, mbLeftButton);
    screen.pushMouse(evMouseUp, p, 0);
    screen.pushMouse(evMouseDown, p, mbLeftButton, meDoubleClick);
    screen.pushMouse(evMouseUp, p, 0);
  }};
  next = 0;
  EXPECT_EQ(execFileDialog(make(), at(root / "*.hex"), path), cmFileOpen);
  EXPECT_EQ(path, at(root / "alpha.hex"));
}

struct NameCase {
  const char* name;
  std::string typed;  // relative to the tree, or "@" + path relative to it (absolute)
  bool accepted;
  std::string directory;  // afterwards, relative to the tree
  std::string wildCard;
  std::string answer;  // relative to the tree, when accepted
  std::string message;  // part of the pane's message
};

class FileDialogNames : public FileDialogTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FileDialogNames, TypedNameDecides) {
  const NameCase& c = GetParam();
  make();
  dialog->setDirectory(root, "*.hex");
  std::string typed = c.typed;
  if (!typed.empty() && typed[0] == '@') typed = at(root / typed.substr(1));
  dialog->nameLine->setText(typed);
  EXPECT_EQ(dialog->valid(cmFileOpen), c.accepted);
  EXPECT_EQ(dialog->directory(), c.directory.empty() ? at(root) : at(root / c.directory));
  EXPECT_EQ(dialog->wildCard, c.wildCard);
  if (c.accepted) {
    EXPECT_EQ(dialog->fileName(), at(root / c.answer));
  }
  EXPECT_NE(dialog->infoPane->messageLine().find(c.message), std::string_view::npos) << dialog->infoPane->messageLine();
  delete dialog;
}

INSTANTIATE_TEST_SUITE_P(
    Typed, FileDialogNames,
    ::testing::Values(NameCase{"ExistingFile", "PROG.HEX", true, "", "*.hex", "PROG.HEX", ""},
                      NameCase{"AbsolutePath", "@sub/inner.hex", true, "", "*.hex", "sub/inner.hex", ""},
                      NameCase{"NewFile", "fresh.out", true, "", "*.hex", "fresh.out", ""},
                      NameCase{"DirectoryIsEntered", "sub", false, "sub", "*.hex", "", ""},
                      NameCase{"WildcardChanges", "*.TXT", false, "", "*.TXT", "", ""},
                      NameCase{"WildcardWithDirectory", "sub/*.inp", false, "sub", "*.inp", "", ""},
                      NameCase{"MissingDirectory", "nodir/x.hex", false, "", "*.hex", "", "No such directory"},
                      NameCase{"FileAsDirectory", "afile/", false, "", "*.hex", "", "Not a directory"},
                      NameCase{"FileAsDirectoryOfAName", "afile/x.hex", false, "", "*.hex", "", "No such directory"},
                      NameCase{"WildcardInDirectory", "s*/x.hex", false, "", "*.hex", "", "No such directory"},
                      NameCase{"Blank", "   ", false, "", "*.hex", "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

// A folder the user may not read gives its reason, as a missing one does,
// rather than an empty listing. As root, the child that reads it runs as
// nobody.
TEST(FileList, AFolderThatCannotBeReadGivesItsReason) {
  const fs::path dir = fs::temp_directory_path() / ("korvan-noread-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  touch(dir / "a.hex");
  fs::permissions(dir, fs::perms::owner_all);  // 0700
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    TFileList list(TRect(0, 0, 20, 5), nullptr);
    std::error_code ec;
    const bool read = list.readDirectory(dir, "*.hex", ec);
    ::_exit(!read && ec == std::errc::permission_denied ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  fs::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot become another user here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Wildcard, MatchesWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.hex", "PROG.HEX", true}, {"*.hex", "prog.hex", true}, {"*.hex", "prog.hexx", false},
      {"*.hex", "hex", false},     {"p?og.*", "PROG.x", true},  {"*", "", true},
      {"a*b*c", "aXbYc", true},    {"a*b*c", "aXbY", false},    {"*.*", "noext", false},
      {"??", "abc", false},        {"*a", "bbba", true},        {"", "x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(matchWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(FileDialogTest, StartNameSetsTheDirectory) {
  struct Case {
    std::string start;
    fs::path directory;
    std::string wildCard;
    std::string field;
  };
  const Case cases[] = {
      {at(root / "sub" / "*.INP"), root / "sub", "*.INP", "*.INP"},
      {at(root / "sub" / "inner.hex"), root / "sub", "*.hex", at(root / "sub" / "inner.hex")},
      {at(root / "nodir" / "x.hex"), root, "*.hex", at(root / "nodir" / "x.hex")},
  };
  for (const Case& c : cases) {
    make();
    dialog->setDirectory(root, "*.hex");
    char rec[TFileDialog::kNameSize] = {};
    c.start.copy(rec, sizeof rec - 1);
    dialog->setData(rec);
    EXPECT_EQ(dialog->directory(), at(c.directory)) << c.start;
    EXPECT_EQ(dialog->wildCard, c.wildCard) << c.start;
    EXPECT_EQ(dialog->nameLine->text(), c.field) << c.start;
    delete dialog;
  }
}

TEST_F(FileDialogTest, ButtonsFollowTheOptions) {
  make(fdOKButton | fdReplaceButton | fdHelpButton);
  EXPECT_EQ(dialog->nameLine->text(), "*.hex") << "the wildcard, not the first entry";
  std::vector<std::string> titles;
  for (TView* v : dialog->views())
    if (auto* b = dynamic_cast<TButton*>(v)) titles.insert(titles.begin(), b->title);
  EXPECT_EQ(titles, (std::vector<std::string>{"O~K~", "~R~eplace", "Cancel", "Help"}));
  delete dialog;
}

TEST_F(FileDialogTest, ComesBackFromAStreamShowingItsDirectory) {
  TStreamableTypes::registerFramework();
  registerControls();
  make();
  dialog->setDirectory(root / "sub", "*.INP");
  TMemoryOutStream out;
  out.writeObject(dialog);
  TMemoryInStream in(out.data());
  auto* back = dynamic_cast<TFileDialog*>(in.readObject());
  ASSERT_TRUE(in.good());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->directory(), at(root / "sub"));
  EXPECT_EQ(back->fileList->list(), (std::vector<std::string>{"../", "Deep.INP"}));
  delete back;
  delete dialog;
}

}  // namespace
}  // namespace tv::test
