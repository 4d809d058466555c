// Every menu entry: its text, hint, hot key, help context and command; the
// hot keys and the status-line keys give their commands.
#include <gtest/gtest.h>

#include "engine/run_state.h"
#include "app/menus.h"
#include "app_fixture.h"
#include "tv/menu_bar.h"

namespace korvan_app_test {
namespace {

// The tables below spell out the expected menu tree, and the tests compare it with the real menu
// bar in two ways: by walking the item lists, and by pressing keys and reading the commands the
// application recorded. An Entry is one line of a pull-down menu. Since the same rows drive both
// the walk and the hot key test, a changed menu entry needs its row changed here too.
struct Entry {
  // Repeated in each row and compared with the title being walked, so an entry that slips into the
  // neighbouring menu is noticed even when the overall order stays the same.
  const char* menu;
  const char* text;  // empty: a separator
  // Written as plain numbers, so renumbering a command constant shows up as a failure. It does not
  // identify a row: 116 stands in three of them, and separators have 0.
  uint16_t command;
  TKeyCode key;
  // The key name drawn beside the entry. It is stored apart from the key itself, so a new hot key
  // means changing both.
  const char* hint;
  // Separators have 0, but so do the two Desktop entries.
  uint16_t help;
};

// The rows must keep the order of the menus and of the entries within them, because the walk goes
// through the table with a single running index.
const Entry kEntries[] = {
    {"~\xF0~", "~A~bout", 110, kbNoKey, "", 3},
    {"~\xF0~", "~M~emory info.", 112, kbNoKey, "", 7},
    {"~F~iles", "Select ~H~ex file", 120, kbCtrlF3, "Ctrl-F3", 10},
    {"~F~iles", "Select ~I~nput file", 122, kbNoKey, "", 1},
    {"~F~iles", "Select ~L~og file", 124, kbNoKey, "", 1},
    {"~F~iles", "", 0, kbNoKey, "", 0},
    {"~F~iles", "~C~onfig environment", 126, kbF4, "F4", 1},
    {"~F~iles", "~S~ave Environment", 191, kbNoKey, "", 68},
    {"~F~iles", "~L~oad Environment", 192, kbF3, "F3", 10},
    {"~F~iles", "", 0, kbNoKey, "", 0},
    {"~F~iles", "Change dir...", 1005, kbNoKey, "", 13},
    {"~F~iles", "DOS Shell", 128, kbCtrlF1, "Ctrl-F1", 16},
    {"~F~iles", "", 0, kbNoKey, "", 0},
    {"~F~iles", "e~X~it", 129, kbAltX, "Alt-X", 17},
    {"~E~dit", "Memory ~C~ode", 134, kbNoKey, "", 26},
    {"~E~dit", "Memory ~E~xternal", 132, kbNoKey, "", 24},
    {"~E~dit", "Memory ~I~nternal", 131, kbNoKey, "", 22},
    {"~E~dit", "Memory ~S~FR", 133, kbNoKey, "", 1},
    {"~E~dit", "SFR's symbolic", 130, kbNoKey, "", 20},
    {"~E~dit", "SFR's bit's", 116, kbNoKey, "", 1},
    {"~E~dit", "Registers", 116, kbNoKey, "", 1},
    {"~E~dit", "Stack", 116, kbNoKey, "", 1},
    {"~E~dit", "", 0, kbNoKey, "", 0},
    {"~E~dit", "ArcNet Registers", 136, kbNoKey, "", 1},
    {"~E~dit", "ArcNet Pages", 135, kbNoKey, "", 1},
    {"~V~iew", "Instruction", 140, kbNoKey, "", 33},
    {"~V~iew", "Instruction history", 141, kbNoKey, "", 1},
    {"~V~iew", "Memory ~C~ode", 143, kbNoKey, "", 37},
    {"~V~iew", "Memory ~E~xternal", 145, kbNoKey, "", 37},
    {"~V~iew", "Memory ~I~nternal", 144, kbNoKey, "", 35},
    {"~V~iew", "Memory ~S~FR", 146, kbNoKey, "", 1},
    {"~V~iew", "SFR's symbolic", 142, kbNoKey, "", 39},
    {"~V~iew", "SFR's ~b~it's", 155, kbNoKey, "", 1},
    {"~V~iew", "Registers", 148, kbNoKey, "", 1},
    {"~V~iew", "Stack", 147, kbNoKey, "", 41},
    {"~V~iew", "", 0, kbNoKey, "", 0},
    {"~V~iew", "ArcNet Registers", 151, kbNoKey, "", 45},
    {"~V~iew", "ArcNet Pages", 152, kbNoKey, "", 47},
    {"~V~iew", "Simulation arcnet nodes", 153, kbNoKey, "", 1},
    {"~V~iew", "", 0, kbNoKey, "", 0},
    {"~V~iew", "Source", 158, kbNoKey, "", 79},
    {"~V~iew", "Go to symbol...", 157, kbAltL, "Alt-L", 80},
    {"~V~iew", "", 0, kbNoKey, "", 0},
    {"~V~iew", "Serial terminal", 156, kbNoKey, "", 78},
    {"~S~imulation", "~R~un", 160, kbF9, "F9", 50},
    {"~S~imulation", "~A~nimate", 164, kbF8, "F8", 1},
    {"~S~imulation", "~T~race", 162, kbF7, "F7", 52},
    {"~S~imulation", "~S~tep", 163, kbAltF7, "Alt-F7", 1},
    {"~S~imulation", "", 0, kbNoKey, "", 0},
    {"~S~imulation", "Run Till PC", 169, kbAltF9, "Alt-F9", 1},
    {"~S~imulation", "Animate Till PC", 168, kbAltF8, "Alt-F8", 1},
    {"~S~imulation", "", 0, kbNoKey, "", 0},
    {"~S~imulation", "Run Till clock", 171, kbNoKey, "", 1},
    {"~S~imulation", "Animate Till clock", 170, kbNoKey, "", 1},
    {"~S~imulation", "", 0, kbNoKey, "", 0},
    {"~S~imulation", "Set Programcount", 172, kbCtrlF7, "Ctrl-F7", 1},
    {"~S~imulation", "Program Reset", 165, kbCtrlF2, "Ctrl-F2", 53},
    {"~B~reakpoints", "Breakpoint ~T~oggle", 180, kbF2, "F2", 56},
    {"~B~reakpoints", "Breakpoint ~A~t...", 181, kbAltF2, "Alt-F2", 57},
    {"~B~reakpoints", "Breakpoint ~D~elete all", 182, kbNoKey, "", 59},
    {"~B~reakpoints", "", 0, kbNoKey, "", 0},
    {"~B~reakpoints", "~W~atchpoint at...", 185, kbNoKey, "", 60},
    {"~B~reakpoints", "Watchpoint delete all", 186, kbNoKey, "", 62},
    {"~B~reakpoints", "", 0, kbNoKey, "", 0},
    {"~B~reakpoints", "Stop at ~N~OP", 183, kbNoKey, "", 1},
    {"~B~reakpoints", "Stop at ~S~tack overflow", 184, kbNoKey, "", 1},
    {"~B~reakpoints", "", 0, kbNoKey, "", 0},
    {"~B~reakpoints", "~L~ogpoint at...", 187, kbNoKey, "", 1},
    {"~B~reakpoints", "Logpoint delete all", 188, kbNoKey, "", 1},
    {"~B~reakpoints", "Select events for logging", 189, kbNoKey, "", 1},
    {"~W~indows", "~R~esize/move", 6, kbCtrlF5, "Ctrl-F5", 71},
    {"~W~indows", "~Z~oom", 5, kbF5, "F5", 72},
    {"~W~indows", "~N~ext", 7, kbF6, "F6", 73},
    {"~W~indows", "~C~lose", 4, kbAltF3, "Alt-F3", 75},
    {"~W~indows", "~T~ile", 25, kbNoKey, "", 76},
    {"~W~indows", "c~A~scade", 26, kbNoKey, "", 77},
    {"~W~indows", "~P~revious window", 8, kbNoKey, "", 74},
    {"~W~indows", "~V~ideo mode", 207, kbAltF1, "Alt-F1", 1},
    {"~W~indows", "", 0, kbNoKey, "", 0},
    {"~W~indows", "~S~ave Desktop", 205, kbNoKey, "", 0},
    {"~W~indows", "~L~oad Desktop", 206, kbNoKey, "", 0},
};

struct Title {
  const char* text;
  TKeyCode key;
  uint16_t help;
};

// In the order of the menu bar, as titles are matched by position. The key opens the menu, and the
// help number belongs to the title, not to its entries.
const Title kTitles[] = {
    {"~\xF0~", kbAltSpace, 2},   {"~F~iles", kbAltF, 9},        {"~E~dit", kbAltE, 19},    {"~V~iew", kbAltV, 32},
    {"~S~imulation", kbAltS, 1}, {"~B~reakpoints", kbAltB, 55}, {"~W~indows", kbAltW, 70},
};

// Adds nothing to AppTest; it gives the tests below their suite name.
class MenuTree : public AppTest {};

TEST_F(MenuTree, HoldsEveryEntryInOrder) {
  const TMenu& bar = *TProgram::menuBar->menu;
  // Must stop the test on a mismatch, since the loop indexes both lists with the same t.
  ASSERT_EQ(bar.items.size(), std::size(kTitles));
  // Runs on from menu to menu and is not reset: the first menu has two rows, so Files starts at 2,
  // and its twelve rows put the start of Edit at 14.
  size_t e = 0;
  for (size_t t = 0; t < std::size(kTitles); ++t) {
    const TMenuItem& title = bar.items[t];
    EXPECT_EQ(title.name, kTitles[t].text);
    EXPECT_EQ(title.keyCode, kTitles[t].key) << title.name;
    EXPECT_EQ(title.helpCtx, kTitles[t].help) << title.name;
    ASSERT_TRUE(title.isSubMenu()) << title.name;
    for (const TMenuItem& item : title.subMenu->items) {
      // Stops before reading past the table when the program has more entries than rows.
      ASSERT_LT(e, std::size(kEntries));
      const Entry& want = kEntries[e++];
      SCOPED_TRACE(std::string(want.menu) + " / " + want.text);
      EXPECT_EQ(std::string(want.menu), title.name);
      EXPECT_EQ(item.name, want.text);
      EXPECT_EQ(item.command, want.command);
      EXPECT_EQ(item.keyCode, want.key);
      EXPECT_EQ(item.param, want.hint);
      EXPECT_EQ(item.helpCtx, want.help);
    }
  }
  // The opposite case: rows left over because the program has fewer entries.
  EXPECT_EQ(e, std::size(kEntries));
}

TEST_F(MenuTree, HotKeysGiveTheirCommands) {
  app->record_only = true;
  for (const Entry& entry : kEntries) {
    // The second condition skips Ctrl-F5, F5, F6 and Alt-F3 (commands 6, 5, 7 and 4). Alt-F1 with
    // 207 is still tried.
    if (entry.key == kbNoKey || entry.command < 100) continue;  // window commands need a window
    SCOPED_TRACE(entry.text);
    app->commands.clear();
    keys({entry.key});
    // Comparing the whole list also catches a key that gives its command twice or brings another
    // one along.
    EXPECT_EQ(app->commands, std::vector<uint16_t>{entry.command});
  }
}

TEST_F(MenuTree, EntriesChosenThroughTheMenuGiveTheirCommands) {
  app->record_only = true;
  struct Walk {
    std::vector<TKeyCode> keys;
    uint16_t command;
  };
  // The walks cover the ways to reach an entry: its marked letter, End for the last one, Enter on
  // the first, and arrows from F10. In the last walk three Rights go from the leftmost title over
  // Files and Edit to View, where Down and Enter take Instruction, 140.
  const Walk walks[] = {
      {{kbAltS, 'r'}, 160},
      {{kbAltS, kbEnd, kbEnter}, 165},
      {{kbAltF, 'x'}, 129},
      {{kbAltSpace, kbEnter}, 110},
      {{kbAltB, 'n'}, 183},
      {{kbAltW, kbEnd, kbEnter}, 206},
      {{kbF10, kbRight, kbRight, kbRight, kbDown, kbEnter}, 140},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.command);
    app->commands.clear();
    // The whole walk is queued before pump(), because an open menu fetches its further keys in a
    // loop of its own.
    for (TKeyCode k : w.keys) platform.screen.pushKey(k);
    app->pump();
    EXPECT_EQ(app->commands, std::vector<uint16_t>{w.command});
  }
}

// F7 and Alt-X are menu hot keys as well; the other six keys and their commands appear in no row
// of kEntries. The list is not cleared between keys, so the order of the commands is checked too.
TEST_F(MenuTree, StatusLineKeysGiveTheirCommands) {
  app->record_only = true;
  keys({kbF7, kbAltX, kbAltP, kbShiftF3, kbCtrlF9, kbShiftF7, kbShiftF8, kbAltI});
  EXPECT_EQ(app->commands, (std::vector<uint16_t>{162, 129, 150, 121, 167, 173, 174, 154}));
  // Text only for the three visible items.
  EXPECT_EQ(raw(24, 0, 31), " F1 Help  Alt-X Exit  F7 Trace ");
}

// Right moves from the leftmost title to Files and Down opens it. The picture shows the entry
// without the tildes that mark its letter in the table.
TEST_F(MenuTree, F10OpensTheMenuBar) {
  const std::string shot = modalScreen([&] { keys({kbF10, kbRight, kbDown}); });
  EXPECT_NE(shot.find("Select Hex file"), std::string::npos) << shot;
}

TEST_F(MenuTree, HelpKeyIsTakenInTheEventFetch) {
  // With no such directory the help file cannot be opened, and the error box proves that F1
  // reached the help code.
  app->help_program_dir = "/nonexistent";
  const std::string shot = modalScreen([&] { keys({kbF1}); });
  EXPECT_NE(shot.find("Could not open help file"), std::string::npos) << shot;
  // F1 was used up before it could become a recorded command.
  EXPECT_TRUE(app->commands.empty());
}

}  // namespace
}  // namespace korvan_app_test
