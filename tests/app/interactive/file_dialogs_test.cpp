// The file dialogs, the select commands, Config environment and Change dir
// on the in-memory screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/file_dialogs.h"
#include "app/menus.h"
#include "app/name_field.h"
#include "app_fixture.h"

namespace korvan_app_test {
namespace {

namespace fs = std::filesystem;

// Drives the file dialogs and the commands behind them by queued keys, then checks the screen, the
// names kept in the app and the state of the chip. Keys are queued before the command is issued,
// because the command runs its dialog to the end before it returns. Names typed into a dialog are
// stored with the current directory in front, while copy_name plants a name directly as a starting
// state. This first test pins the length limit: 1 + 254 = 255 characters fit, 256 do not.
TEST(NameField, AWholePathFitsUpToTheFieldsRoom) {
  EXPECT_TRUE(name_fits_field("/home/u/fw/prog.hex"));
  EXPECT_TRUE(name_fits_field("/" + std::string(254, 'a')));
  EXPECT_FALSE(name_fits_field("/" + std::string(255, 'a')));
}

// Files passed to track() are removed after each test, also when an ASSERT ends it early. context
// holds the help context seen by the last shotOf().
class FileDialogs : public AppTest {
 protected:
  std::string shotOf(uint16_t c, std::initializer_list<TKeyCode> ks = {}) { return commandScreen(c, ks, context); }
  // Types a name into the dialog of `c` and opens it; the box that follows
  // is left by the Esc keys of a starved loop.
  std::string choose(uint16_t c, const std::string& name) {
    std::string shot;
    app->onStarved = [&] {
      // Keeps the first screen only. By then the name and Enter are used up, so it shows what
      // follows the dialog; later calls, after an Esc, must not overwrite it.
      if (shot.empty()) shot = platform.screen.rows();
    };
    text(name);
    platform.screen.pushKey(kbEnter);
    command(c);
    app->onStarved = nullptr;
    return shot;
  }
  void TearDown() override {
    // fs::remove only returns false for a missing file, so a name may be tracked even if the file
    // was never written.
    for (const std::string& f : files_) fs::remove(f);
  }
  std::string makeFile(const std::string& name, const std::string& content = "") {
    // The temporary stream closes at the end of this statement, so the content is on disk before a
    // command reads it.
    std::ofstream(name) << content;
    track(name);
    return name;
  }
  void track(const std::string& name) { files_.push_back(name); }  // removed at the end
  uint16_t context = 0;

 private:
  std::vector<std::string> files_;
};

TEST_F(FileDialogs, EachDialogHasItsTitleWildcardAndButtons) {
  struct Case {
    uint16_t command;
    const char* title;
    const char* wildcard;
    // Whether the dialog offers a Clear button; the environment dialogs do not.
    bool clear;
  };
  const Case cases[] = {
      {command::select_hex_file, "Select hex file", "*.hex", true},
      {command::select_input_file, "Select input file", "*.inp", true},
      {command::select_log_file, "Select log file", "*.out", true},
      {command::save_environment, "Enter Environment file", "*.env", false},
      {command::load_environment, "Enter Environment file", "*.env", false},
      {command::select_environment_name, "Enter Environment file", "*.env", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Reset for each case, so a dialog that sets no context cannot pass on the 10 left by the one
    // before.
    context = 0;
    const std::string shot = shotOf(c.command);
    EXPECT_NE(shot.find(c.title), std::string::npos) << shot;
    EXPECT_NE(shot.find(c.wildcard), std::string::npos) << shot;
    EXPECT_NE(shot.find("Name"), std::string::npos) << shot;
    EXPECT_NE(shot.find("Open"), std::string::npos) << shot;
    // Compares presence with the flag, so a missing Clear fails and so does an unexpected one.
    EXPECT_EQ(shot.find("Clear") != std::string::npos, c.clear) << shot;
    EXPECT_EQ(context, 10);
    EXPECT_EQ(app->helpCtx, 0);
  }
  // Cancelled: no message, no name.
  EXPECT_STREQ(app->hex_name, "");
  EXPECT_STREQ(app->env_name, "");
}

TEST_F(FileDialogs, SelectCommandsStoreTheNameAndSaySo) {
  makeFile("korvan_sel.hex", ":00000001FF\n");
  makeFile("korvan_sel.inp");
  std::string shot = choose(command::select_hex_file, "korvan_sel.hex");
  // Stored whole, so a later Change dir does not make it another file.
  const std::string here = std::filesystem::current_path().string() + "/";
  // The name was typed without a directory, so the prefix comes from the select command.
  EXPECT_EQ(app->hex_name, here + "korvan_sel.hex");
  EXPECT_EQ(shot.find("Could not open"), std::string::npos);
  shot = choose(command::select_input_file, "korvan_sel.inp");
  EXPECT_EQ(app->input_name, here + "korvan_sel.inp");
  EXPECT_NE(shot.find("new inputfile selected"), std::string::npos) << shot;
  shot = choose(command::select_log_file, "korvan_sel.out");  // need not exist yet
  EXPECT_EQ(app->log_name, here + "korvan_sel.out");
  EXPECT_NE(shot.find("new outputfile selected"), std::string::npos) << shot;
}

TEST_F(FileDialogs, ClearKeepsTheNameAndSaysSo) {
  copy_name(app->input_name, "old.inp");
  copy_name(app->log_name, "old.out");
  copy_name(app->hex_name, "old.hex");
  // Alt-C presses Clear. The command reports the file as cleared, yet the stored name must
  // survive.
  std::string shot = shotOf(command::select_input_file, {kbAltC});
  // The shot is the box after the dialog closed.
  EXPECT_NE(shot.find("inputfile cleared"), std::string::npos) << shot;
  EXPECT_STREQ(app->input_name, "old.inp");
  shot = shotOf(command::select_log_file, {kbAltC});
  EXPECT_NE(shot.find("outputfile cleared"), std::string::npos) << shot;
  shot = shotOf(command::select_hex_file, {kbAltC});
  // For the hex file, Clear ends in the load error box instead of a "cleared" message, and the
  // name stays as well.
  EXPECT_NE(shot.find("Could not open file or no hex file"), std::string::npos) << shot;
  EXPECT_STREQ(app->hex_name, "old.hex");
  // The enable/disable dialog still shows the old names.
  shot = shotOf(command::config_environment);
  EXPECT_NE(shot.find("old.inp"), std::string::npos) << shot;
}

TEST_F(FileDialogs, ANameThatDoesNotFitIsRefused) {
  copy_name(app->hex_name, "old.hex");
  // 304 characters, well over the 255 that fit. The old name must stay, and the missing load error
  // below shows that no load was tried with a shortened name.
  const std::string shot = choose(command::select_hex_file, std::string(300, 'a') + ".hex");
  EXPECT_NE(shot.find("File name too long"), std::string::npos) << shot;
  EXPECT_STREQ(app->hex_name, "old.hex");
  EXPECT_EQ(shot.find("Could not open file or no hex file"), std::string::npos) << shot;
}

TEST_F(FileDialogs, EnvironmentSaveAndLoadThroughTheDialog) {
  chip.breakpoints.set(2, 0x0ABC);
  std::string shot = choose(command::save_environment, "korvan_dlg.env");
  track("korvan_dlg.env");
  EXPECT_NE(shot.find("environment file saved"), std::string::npos) << shot;
  EXPECT_EQ(app->env_name, std::filesystem::current_path().string() + "/korvan_dlg.env");
  // Cleared between save and load, so the hit at 0x0ABC below can only come from the file.
  chip.breakpoints.clear(2);
  shot = choose(command::load_environment, "korvan_dlg.env");
  EXPECT_NE(shot.find("new environment loaded"), std::string::npos) << shot;
  EXPECT_TRUE(chip.breakpoints[2].hit(0x0ABC));
  // Shift-F3 with Clear is not offered: the environment dialog has no Clear.
  shot = shotOf(command::select_environment_name);
  EXPECT_EQ(shot.find("Clear"), std::string::npos) << shot;
}

TEST_F(FileDialogs, EnableDisableDialogShowsTheSelection) {
  // Only the hex name is set, so the input and log lines each show the "not selected" text; that
  // gives the count of 2 below.
  copy_name(app->hex_name, "prog.hex");
  const std::string shot = shotOf(command::config_environment);
  EXPECT_NE(shot.find("Select Enable/Disable"), std::string::npos) << shot;
  EXPECT_NE(shot.find("[X] Load   Hex file"), std::string::npos) << shot;
  EXPECT_NE(shot.find("[X] Enable Input file"), std::string::npos) << shot;
  EXPECT_NE(shot.find("[X] Enable Output file"), std::string::npos) << shot;
  EXPECT_NE(shot.find("current selection"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Hex filename:"), std::string::npos) << shot;
  EXPECT_NE(shot.find("prog.hex"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Input filename:"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Log filename:"), std::string::npos) << shot;
  size_t n = 0;
  // Searching again from at + 1 steps past the match just found; otherwise the loop would find it
  // forever.
  for (size_t at = shot.find("- not selected -"); at != std::string::npos; at = shot.find("- not selected -", at + 1))
    ++n;
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(context, 1);
}

TEST_F(FileDialogs, ConfigEnvironmentCancelDoesAllThreeOkDoesTheMarked) {
  // A three-byte record for address 0; its first data byte, 02, is what the test looks for in code
  // memory.
  makeFile("korvan_cfg.hex", ":0300000002003C BF\n");
  makeFile("korvan_cfg.inp", "1,00000010,90,55\n");
  copy_name(app->hex_name, "korvan_cfg.hex");
  copy_name(app->input_name, "korvan_cfg.inp");
  copy_name(app->log_name, "korvan_cfg.out");
  // Cancelling still loads the hex file and opens both event files, as the checks below show.
  shotOf(command::config_environment);  // cancelled by the starved loop
  EXPECT_EQ(chip.code.data[0], 0x02);
  EXPECT_STREQ(chip.event_manager.input_event_file, "korvan_cfg.inp");
  EXPECT_STREQ(chip.event_manager.output_event_file, "korvan_cfg.out");

  // Input unmarked, OK: no input event file; the name stays for next time.
  for (TKeyCode k : std::vector<TKeyCode>{'i', kbEnter}) platform.screen.pushKey(k);
  // The boxes start marked, so the single 'i' unmarks Input and Enter accepts the rest. The input
  // file opened by the cancelled run is dropped, while the output file stays in force.
  command(command::config_environment);
  EXPECT_STREQ(chip.event_manager.input_event_file, "");
  EXPECT_STREQ(chip.event_manager.output_event_file, "korvan_cfg.out");
  EXPECT_STREQ(app->input_name, "korvan_cfg.inp");
}

TEST_F(FileDialogs, ChangeDirOpensItsDialog) {
  // No keys are given, so the dialog is only read and then left by the starved loop.
  const std::string shot = shotOf(cmChangeDir);
  EXPECT_NE(shot.find("Change Directory"), std::string::npos) << shot;
  EXPECT_EQ(context, 13);
}

}  // namespace
}  // namespace korvan_app_test
