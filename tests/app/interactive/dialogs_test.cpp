// The About box and the exit dialog.
#include <gtest/gtest.h>

#include "app/exit_dialog.h"
#include "app/menus.h"
#include "app_fixture.h"

namespace korvan_app_test {
namespace {

// Opens the About box and the exit dialog on the in-memory screen and checks their text, help
// context and effects. A modal dialog does not return until it closes, so a test that looks at an
// open one samples the screen from the onStarved hook, which runs once the queued keys are used
// up. The hook captures locals by reference and is cleared before they go out of scope. The exit
// tests then follow exit_options into the check boxes, endState and the saved files.
class Dialogs : public AppTest {};

TEST_F(Dialogs, AboutBoxShowsTitleProductAndVersion) {
  uint16_t ctx = 0;
  std::string shot;
  app->onStarved = [&] {
    shot = platform.screen.rows();
    ctx = app->helpCtx;
  };
  app->about_box();
  app->onStarved = nullptr;
  EXPECT_NE(shot.find("About"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Korvan"), std::string::npos) << shot;
  EXPECT_NE(shot.find(KORVAN_VERSION), std::string::npos) << shot;
  EXPECT_NE(shot.find("OK"), std::string::npos) << shot;
  EXPECT_EQ(ctx, 3);
  EXPECT_EQ(app->helpCtx, 0);
  // Closed again: the desktop is back.
  EXPECT_EQ(platform.screen.rawRow(12).find("Korvan"), std::string::npos);
}

TEST_F(Dialogs, AboutBoxSitsAtItsPlace) {
  std::vector<std::string> rows;
  app->onStarved = [&] {
    // Adds 25 rows per call, so the size check below also proves that the hook ran exactly once; a
    // second call would make it 50.
    for (int y = 0; y < 25; ++y) rows.push_back(platform.screen.rawRow(y));
  };
  command(command::about);
  app->onStarved = nullptr;
  ASSERT_EQ(rows.size(), 25u);
  // The dialog spans columns 15..61 from desktop row 1 (screen row 2).
  EXPECT_EQ(rows[2].substr(15, 1), "\xC9");
  EXPECT_EQ(rows[2].substr(61, 1), "\xBB");
  EXPECT_NE(rows[2].find(" About "), std::string::npos);
  // Looks only at columns 24..55, so text elsewhere on the row cannot satisfy the check.
  EXPECT_NE(rows[4].substr(24, 32).find("Korvan"), std::string::npos) << rows[4];
  EXPECT_NE(rows[5].substr(24, 32).find(KORVAN_VERSION), std::string::npos) << rows[5];
  EXPECT_NE(rows[20].substr(30, 11).find("OK"), std::string::npos) << rows[20];
}

TEST_F(Dialogs, ExitDialogOkEndsTheProgram) {
  std::string shot;
  uint16_t ctx = 0;
  app->onStarved = [&] {
    shot = platform.screen.rows();
    ctx = app->helpCtx;
  };
  keys({kbAltX});  // starves with the dialog open, then Esc cancels it
  app->onStarved = nullptr;
  EXPECT_NE(shot.find("Exit korvan"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Save"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Save Desktop"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Save Environment"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Save Option"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Cancel"), std::string::npos) << shot;
  EXPECT_EQ(ctx, 17);
  EXPECT_EQ(app->endState, 0);  // cancelled: the program goes on

  // Enter without marking a box: the program ends and exit_options stays 0.
  keys({kbAltX, kbEnter});
  EXPECT_EQ(app->endState, cmQuit);
  EXPECT_EQ(app->exit_options, 0);
}

TEST_F(Dialogs, ExitMarksComeBackTheNextTime) {
  app->exit_options = exit_save_option;
  std::string shot;
  app->onStarved = [&] { shot = platform.screen.rows(); };
  keys({kbAltX});
  app->onStarved = nullptr;
  EXPECT_NE(shot.find("[X] Save Option"), std::string::npos) << shot;
  EXPECT_NE(shot.find("[ ] Save Desktop"), std::string::npos) << shot;

  // Space on the first box marks it, OK keeps both marks and saves the
  // desktop before the program ends.
  app->endState = 0;
  // A file left by an earlier run would let the fopen check below pass without a save.
  std::remove("korvanet.dst");
  // Space adds the desktop mark to the option mark set at the top, which survived the cancelled
  // dialog; hence the OR of both below.
  keys({kbAltX, kbSpace, kbEnter});
  EXPECT_EQ(app->exit_options, exit_save_desktop | exit_save_option);
  EXPECT_EQ(app->endState, cmQuit);
  std::FILE* saved = std::fopen("korvanet.dst", "rb");
  EXPECT_NE(saved, nullptr);
  if (saved != nullptr) std::fclose(saved);
  std::remove("korvanet.dst");
}

TEST_F(Dialogs, ExitSavesTheEnvironmentInForceThroughTheProcessor) {
  const std::string dir = ::testing::TempDir();
  const std::string hex = dir + "korvan_exit_prog.hex";
  const std::string env = dir + "korvan_exit.env";
  std::FILE* f = std::fopen(hex.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // One data record and the end record of Intel HEX. The bytes of each sum to 0 modulo 256: 01 +
  // FF = 100 hex.
  std::fputs(":0100000000FF\n:00000001FF\n", f);
  std::fclose(f);
  // The program loaded from one file while another is merely selected.
  copy_name(app->hex_name, hex.c_str());
  app->load_hex_name();
  copy_name(app->hex_name, "selected_but_not_loaded.hex");
  copy_name(app->input_name, "selected.inp");
  copy_name(app->env_name, env.c_str());
  chip.breakpoints.set(4, 0x0123);
  app->exit_options = exit_save_environment;
  keys({kbAltX, kbEnter});
  EXPECT_EQ(app->endState, cmQuit);

  f = std::fopen(env.c_str(), "r");
  ASSERT_NE(f, nullptr);
  // fgets would split a line longer than 299 characters into two entries and upset the count of
  // 52.
  char line[300];
  std::vector<std::string> lines;
  while (std::fgets(line, sizeof line, f) != nullptr) lines.emplace_back(line);
  std::fclose(f);
  ASSERT_EQ(lines.size(), 52u);
  // The file names the program that was loaded, not the later selection in hex_name.
  EXPECT_EQ(lines[0], hex + "\n");
  EXPECT_EQ(lines[1], "\n");  // no input event file is open
  EXPECT_EQ(lines[7], "0123 FF\n");
  std::remove(hex.c_str());
  std::remove(env.c_str());
}

}  // namespace
}  // namespace korvan_app_test
