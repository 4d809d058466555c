// F1 and the user manual: the help window on the topic of the current
// context, the lookup of the help file, and a topic for every context the
// menus, dialogs and windows set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/help_lookup.h"
#include "app/menus.h"
#include "app_fixture.h"
#include "tv/help_file.h"
#include "views/window_table.h"

namespace korvan_app_test {
namespace {

// The build compiles the manual beside the program.
const std::string kProgramDir = KORVAN_PROGRAM_DIR;

class Help : public AppTest {
 protected:
  Help() { app->help_program_dir = kProgramDir; }
};

TEST_F(Help, F1InTheExitDialogShowsTopic17) {
  std::string shot;
  app->onStarved = [&] {
    if (shot.empty()) {
      shot = platform.screen.rows();
      platform.screen.pushKey(kbF1);  // inside help: not opened again
    }
  };
  keys({kbAltX, kbF1});
  app->onStarved = nullptr;
  EXPECT_NE(shot.find("Help"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Exit (Alt-X)"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Exit korvan"), std::string::npos) << shot;  // the dialog under it
  EXPECT_EQ(app->endState, 0);
  EXPECT_TRUE(app->commands.empty() || app->commands == std::vector<uint16_t>{129});
}

TEST_F(Help, NoContextOpensTheIndexAndAContextWithoutATopicSaysSo) {
  // The bare desktop has no help context: the index.
  std::string shot = modalScreen([&] { keys({kbF1}); });
  EXPECT_NE(shot.find("Korvan help: index"), std::string::npos) << shot;
  EXPECT_EQ(shot.find("No help available"), std::string::npos) << shot;
  // The Set PC dialog sets none either.
  shot = modalScreen([&] { keys({kbCtrlF7, kbF1}); });
  EXPECT_NE(shot.find("Korvan help: index"), std::string::npos) << shot;
  // A context the help file has no topic for.
  app->helpCtx = 999;
  shot = modalScreen([&] { keys({kbF1}); });
  EXPECT_NE(shot.find("No help available in this context."), std::string::npos) << shot;
}

TEST_F(Help, NoHelpFileAnywhere) {
  app->help_program_dir = "/nonexistent/korvan/bin";
  const std::string shot = modalScreen([&] { keys({kbF1}); });
  EXPECT_NE(shot.find("Could not open help file"), std::string::npos) << shot;
}

TEST_F(Help, ADamagedHelpFileIsRefusedWithAMessage) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "korvan_bad_help";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / kHelpFileName) << "KHLP this is no help file";
  app->help_program_dir = dir.string();
  const std::string shot = modalScreen([&] { keys({kbF1}); });
  EXPECT_NE(shot.find("Error"), std::string::npos) << shot;
  EXPECT_EQ(shot.find("No help available"), std::string::npos) << shot;
  std::filesystem::remove_all(dir);
}

TEST(HelpLookup, CurrentDirectoryThenShareThenBesideTheProgram) {
  EXPECT_EQ(
      help_file_candidates("/opt/k/bin"),
      (std::vector<std::string>{"DUVODAR.HLP", "/opt/k/bin/../share/korvan/DUVODAR.HLP", "/opt/k/bin/DUVODAR.HLP"}));
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / ("korvan_help_lookup_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "bin");
  fs::create_directories(root / "share" / "korvan");
  const std::string bin = (root / "bin").string();
  EXPECT_EQ(find_help_file(bin), "");
  std::ofstream(root / "bin" / kHelpFileName) << "x";
  EXPECT_EQ(find_help_file(bin), (root / "bin" / kHelpFileName).string());
  std::ofstream(root / "share" / "korvan" / kHelpFileName) << "x";
  EXPECT_EQ(find_help_file(bin), (root / "bin" / ".." / "share" / "korvan" / kHelpFileName).string());
  // A folder of that name is not a help file.
  fs::remove(root / "share" / "korvan" / kHelpFileName);
  fs::create_directories(root / "share" / "korvan" / kHelpFileName);
  EXPECT_EQ(find_help_file(bin), (root / "bin" / kHelpFileName).string());
  fs::remove_all(root);
}

void collect(const TMenu& menu, std::set<uint16_t>& contexts) {
  for (const TMenuItem& item : menu.items) {
    if (item.helpCtx != hcNoContext) contexts.insert(item.helpCtx);
    if (item.subMenu) collect(*item.subMenu, contexts);
  }
}

class Manual : public AppTest {};

TEST_F(Manual, HasATopicForEveryContextInUse) {
  tv::THelpFile manual;
  ASSERT_EQ(manual.open(kProgramDir + "/" + kHelpFileName), tv::THelpStatus::ok);
  std::set<uint16_t> contexts;
  collect(*TProgram::menuBar->menu, contexts);
  for (int dialog : {1, 3, 7, 10, 13, 17, 60}) contexts.insert(static_cast<uint16_t>(dialog));
  for (const window_entry& w : window_table())
    if (w.help_context != hcNoContext) contexts.insert(w.help_context);
  for (const dialog_entry& d : dialog_table())
    if (d.help_context != hcNoContext) contexts.insert(d.help_context);
  for (uint16_t c : contexts) EXPECT_NE(manual.topic(c), nullptr) << "context " << c;

  // The index, shared by many entries, leads on to topics of their own.
  const tv::THelpTopic* index = manual.topic(1);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->title, "Korvan help: index");
  // The breakpoint dialog's context is the watchpoint dialog's as well.
  const tv::THelpTopic* points = manual.topic(60);
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->title, "Breakpoint and watchpoint dialogs");
}

}  // namespace
}  // namespace korvan_app_test
