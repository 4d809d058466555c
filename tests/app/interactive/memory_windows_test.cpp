// The Edit menu's change dialogs and the View menu's memory and ARCNET
// windows in the application: what opens them, and the desktop redrawn
// after every dialog.
#include <gtest/gtest.h>

#include "app/menus.h"
#include "app_fixture.h"

namespace korvan_app_test {
namespace {

// The fixture gives these tests one way to look at the drawn screen: shown() searches all the rows
// at once. Each test sends a command or keys, then compares the screen, and where a byte was
// edited the chip's own memory as well, so a change that reaches only one of the two fails.
class MemoryWindows : public AppTest {
 protected:
  bool shown(const std::string& text) { return platform.screen.rows().find(text) != std::string::npos; }
};

// The help numbers are those left in app->helpCtx by the command itself. For 136 and 135 they are
// 20 and 26, while the menu entries for the same commands carry 1.
TEST_F(MemoryWindows, EditCommandsOpenTheirDialogsAndSetTheHelpContext) {
  struct Case {
    uint16_t command;
    const char* title;
    uint16_t help;
  };
  const Case cases[] = {
      {134, "Change Code Memory", 26},
      {132, "Change External Data Memory", 24},
      {131, "Change Internal Data Memory", 22},
      {133, "Change SFR Data Memory", 1},
      {130, "Change Special Function Registers", 20},
      {136, "Change Registers 20010", 20},
      {135, "Change page memory 20010", 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The dialog is gone again when command() returns, so its title can only be found in the
    // picture taken while it was open.
    const std::string shot = modalScreen([&] { command(c.command); });
    EXPECT_NE(shot.find(c.title), std::string::npos) << shot;
    EXPECT_EQ(app->helpCtx, c.help);  // kept after the dialog
    EXPECT_FALSE(shown(c.title));  // closed again, the desktop redrawn
  }
}

TEST_F(MemoryWindows, TheEditMenuReachesTheDialogsByItsLetters) {
  const std::string shot = modalScreen([&] { keys({kbAltE, TKeyCode('i')}); });
  EXPECT_NE(shot.find("Change Internal Data Memory"), std::string::npos) << shot;
}

// The window is opened first and stays beneath the dialog. The keys must be queued before
// command(), which returns only after the dialog has closed. Two Downs of eight bytes each lead
// from 0000 to 0010.
TEST_F(MemoryWindows, ADumpWindowShowsAChangeAsSoonAsTheDialogCloses) {
  command(command::view_internal);
  EXPECT_TRUE(shown("Internal data memory"));
  EXPECT_TRUE(shown("0010   00 00 00"));
  // Change the byte at 0010 in the change dialog, then Esc.
  for (TKeyCode k : {kbDown, kbDown, kbEnter}) platform.screen.pushKey(k);
  text("5a\n");
  platform.screen.pushKey(kbEsc);
  command(command::change_internal);
  EXPECT_EQ(chip.internal_data.data[0x10], 0x5A);
  EXPECT_TRUE(shown("0010   5A 00 00")) << platform.screen.rows();
}

TEST_F(MemoryWindows, TheSfrDialogsChangeShowsInTheSfrMemoryWindow) {
  command(command::view_sfr);
  EXPECT_TRUE(shown("SFR memory"));
  // These are the 8051 reset values: P0 at 80 is FF, SP at 81 is 07.
  EXPECT_TRUE(shown("0080   FF 07 00"));
  for (int k = 0; k < 23; ++k) platform.screen.pushKey(kbTab);  // to P0, the 24th field
  text("c3\n");
  command(command::change_sfr_symbolic);
  EXPECT_EQ(chip.sfr.data[0x80], 0xC3);
  EXPECT_TRUE(shown("0080   C3 07 00")) << platform.screen.rows();
}

TEST_F(MemoryWindows, ViewCommandsOpenTheirWindows) {
  struct Case {
    uint16_t command;
    const char* title;
  };
  const Case cases[] = {
      {143, "Code memory"},           {145, "External data memory"},
      {144, "Internal data memory"},  {146, "SFR memory"},
      {151, "local 20010 Registers"}, {152, "local Page memory"},
      {153, "Remote node Registers"}, {149, "Network Status"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    command(c.command);
    // The spaces around the title match it as it stands in the window frame.
    EXPECT_TRUE(shown(std::string(" ") + c.title + " ")) << platform.screen.rows();
    command(cmClose);
    EXPECT_FALSE(shown(c.title));
  }
}

// No row of kEntries has command 149 or Alt-N, so the menu tests do not cover this key.
TEST_F(MemoryWindows, AltNOpensTheNetworkStatusWindow) {
  keys({kbAltN});
  EXPECT_TRUE(shown(" Network Status ")) << platform.screen.rows();
  EXPECT_TRUE(shown("Arcnet Network with 2 nodes"));
}

}  // namespace
}  // namespace korvan_app_test
