// The breakpoint, watchpoint and logpoint dialogs, the log item dialog and
// the Breakpoints menu commands on the in-memory screen.
#include <gtest/gtest.h>

#include "app/menus.h"
#include "app_fixture.h"
#include "tv/desktop.h"
#include "tv/window.h"
#include "views/code_box.h"

namespace korvan_app_test {
namespace {

class PointDialogs : public AppTest {
 protected:
  // Runs `c` with the keys typed into its dialog; the screen and the help
  // context as they were when the keys ran out (then Esc closes the dialog,
  // unless a key closed it before).
  std::string run(uint16_t c, std::initializer_list<TKeyCode> ks) { return commandScreen(c, ks, context); }
  std::vector<std::string> rowsOf(uint16_t c) {
    std::vector<std::string> rows;
    app->onStarved = [&] {
      if (rows.empty())
        for (int y = 0; y < 25; ++y) rows.push_back(platform.screen.rawRow(y));
    };
    command(c);
    app->onStarved = nullptr;
    return rows;
  }
  uint16_t context = 0;
};

TEST_F(PointDialogs, BreakpointDialogShowsTheRecordsAtItsPlace) {
  chip.breakpoints.set(2, 0x1234);
  chip.breakpoints.set(3, 0x0050);
  chip.breakpoints.clear(3);  // free, the address stays for the dialog
  const auto rows = rowsOf(command::breakpoint_at);
  ASSERT_EQ(rows.size(), 25u);
  // 62 by 20 at desktop column 9, row 2 (screen row 3).
  EXPECT_EQ(rows[3].substr(9, 1), "\xC9");
  EXPECT_EQ(rows[3].substr(70, 1), "\xBB");
  EXPECT_EQ(rows[22].substr(9, 1), "\xC8");
  EXPECT_NE(rows[3].find(" Change Breakpoints "), std::string::npos);
  // Row i on dialog line i + 2: the box from column 5, the address at 33.
  EXPECT_EQ(rows[5].substr(14, 35), " [ ] Enable Breakpoint at    0000  ") << rows[5];
  EXPECT_EQ(rows[7].substr(14, 35), " [X] Enable Breakpoint at    1234  ") << rows[7];
  EXPECT_EQ(rows[8].substr(14, 35), " [ ] Enable Breakpoint at    0050  ") << rows[8];
  EXPECT_EQ(rows[20].substr(14, 35), " [ ] Enable Breakpoint at    0000  ") << rows[20];
  EXPECT_NE(rows[9].substr(59, 10).find("OK"), std::string::npos) << rows[9];
  EXPECT_NE(rows[12].substr(59, 10).find("Cancel"), std::string::npos) << rows[12];
}

TEST_F(PointDialogs, BreakpointDialogOkArmsAndDisarmsCancelChangesNothing) {
  chip.breakpoints.set(2, 0x1234);
  // Row 0: mark, type 3; row 2: unmark.
  const std::initializer_list<TKeyCode> edit = {kbSpace, kbTab, TKeyCode('3'), kbTab, kbTab, kbTab, kbSpace};

  run(command::breakpoint_at, edit);  // the keys run out: Esc cancels
  EXPECT_EQ(context, 60);
  EXPECT_EQ(chip.breakpoints[0].in_use(), 0);
  EXPECT_TRUE(chip.breakpoints[2].hit(0x1234));
  EXPECT_EQ(app->helpCtx, 0);

  std::vector<TKeyCode> ok(edit);
  ok.push_back(kbEnter);
  for (TKeyCode k : ok) platform.screen.pushKey(k);
  command(command::breakpoint_at);
  EXPECT_TRUE(chip.breakpoints[0].hit(0x0003));
  EXPECT_EQ(chip.breakpoints[2].in_use(), 0);
  EXPECT_EQ(chip.breakpoints[2].address, 0x1234);
  for (int i = 3; i < kPointCount; ++i) EXPECT_EQ(chip.breakpoints[i].in_use(), 0) << i;
}

TEST_F(PointDialogs, MarkedRowWithoutADigitLeavesItsRecordAsItWas) {
  chip.breakpoints.set(1, 0x0777);
  // Row 0 (free) marked with its field emptied; row 1 (in use) emptied.
  for (TKeyCode k : {kbSpace, kbTab, kbBack, kbTab, kbTab, kbBack, kbEnter}) platform.screen.pushKey(k);
  command(command::breakpoint_at);
  EXPECT_EQ(chip.breakpoints[0].in_use(), 0);
  EXPECT_TRUE(chip.breakpoints[1].hit(0x0777));
}

TEST_F(PointDialogs, WatchAndLogDialogsGroupTheirRowsBySpace) {
  struct Case {
    uint16_t command;
    const char* title;
    const char* row4;  // dialog columns 2..49 of row 4 (SFR group), the address over the blanks
    uint16_t context;
  };
  const Case cases[] = {
      {command::watchpoint_at, " Change Watchpoints ", " [X] Enable Watchpoint at  0090   SFR Data      ", 60},
      {command::logpoint_at, " Change Logpoints ", " [X] Enable Logpoint at 0090    SFR Data        ", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    watch_table& table = c.command == command::watchpoint_at ? chip.watchpoints : chip.logpoints;
    table.arm(4, &chip.sfr, 0x0090);
    std::vector<std::string> rows;
    app->onStarved = [&] {
      if (rows.empty())
        for (int y = 0; y < 25; ++y) rows.push_back(platform.screen.rawRow(y));
      context = app->helpCtx;
    };
    command(c.command);
    app->onStarved = nullptr;
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_NE(rows[3].find(c.title), std::string::npos) << rows[3];
    EXPECT_EQ(rows[9].substr(11, 48), c.row4) << rows[9];
    EXPECT_NE(rows[5].find("Internal Data"), std::string::npos) << rows[5];
    EXPECT_NE(rows[13].find("External Data"), std::string::npos) << rows[13];
    EXPECT_NE(rows[17].find("Code memory"), std::string::npos) << rows[17];
    EXPECT_EQ(context, c.context);

    // Row 13 (code memory): mark, type 0123; row 4: unmark; OK.
    std::vector<TKeyCode> ks;
    for (int i = 0; i < 8; ++i) ks.push_back(kbTab);  // to row 4's box
    ks.push_back(kbSpace);
    for (int i = 0; i < 18; ++i) ks.push_back(kbTab);  // to row 13's box
    for (TKeyCode k : std::vector<TKeyCode>{kbSpace, kbTab, '0', '1', '2', '3', kbEnter}) ks.push_back(k);
    for (TKeyCode k : ks) platform.screen.pushKey(k);
    chip.code.data[0x0123] = 0x5A;
    command(c.command);
    EXPECT_EQ(table[4].in_use(), 0);
    EXPECT_EQ(table[13].in_use(), 0xFF);
    EXPECT_EQ(table[13].space, &chip.code);
    EXPECT_EQ(table[13].address, 0x0123);
    EXPECT_FALSE(table[13].changed());  // armed on the byte as it is
  }
}

TEST_F(PointDialogs, LogItemDialogEditsTheLogSelection) {
  chip.log_selection = 0x05;
  std::string shot = run(command::select_log_events, {});
  EXPECT_NE(shot.find("Select Log File Items"), std::string::npos) << shot;
  EXPECT_NE(shot.find("[X] 1 Log External    Interrupt 0"), std::string::npos) << shot;
  EXPECT_NE(shot.find("[ ] 2 Log Timer       Interrupt 0"), std::string::npos) << shot;
  EXPECT_NE(shot.find("[X] 3 Log External    Interrupt 1"), std::string::npos) << shot;
  EXPECT_NE(shot.find("[ ] 6 Log Timer       Interrupt 2"), std::string::npos) << shot;
  EXPECT_EQ(context, 1);
  EXPECT_EQ(chip.log_selection, 0x05);  // cancelled

  for (TKeyCode k : std::vector<TKeyCode>{'2', '6', '1', kbEnter}) platform.screen.pushKey(k);
  command(command::select_log_events);
  EXPECT_EQ(chip.log_selection, 0x26);
}

TEST_F(PointDialogs, BreakpointMenuCommands) {
  chip.pc = 0x0040;
  command(command::breakpoint_toggle);
  EXPECT_TRUE(chip.breakpoints[0].hit(0x0040));
  keys({kbF2});  // the menu's key: toggles it off again
  EXPECT_EQ(chip.breakpoints[0].in_use(), 0);

  chip.breakpoints.set(3, 0x0100);
  chip.watchpoints.arm(1, &chip.internal_data, 0x30);
  chip.logpoints.arm(9, &chip.external_data, 0x30);
  command(command::breakpoint_delete_all);
  EXPECT_EQ(chip.breakpoints[3].in_use(), 0);
  EXPECT_EQ(chip.watchpoints[1].in_use(), 0xFF);
  command(command::watchpoint_delete_all);
  EXPECT_EQ(chip.watchpoints[1].in_use(), 0);
  EXPECT_EQ(chip.logpoints[9].in_use(), 0xFF);
  command(command::logpoint_delete_all);
  EXPECT_EQ(chip.logpoints[9].in_use(), 0);
  EXPECT_EQ(runStateText(), "READY");

  const std::string shot = run(command::stop_at_nop, {});
  EXPECT_NE(shot.find("Stop at NOP switched on"), std::string::npos) << shot;
  EXPECT_TRUE(app->stop_at_nop);
}

TEST_F(PointDialogs, ToggleWorksOnTheFrontCodeViewsFirstRow) {
  chip.pc = 0x0010;
  command(command::view_instruction);
  auto* window = dynamic_cast<TWindow*>(app->deskTop->first());
  ASSERT_NE(window, nullptr);
  TCodeBox* box = nullptr;
  for (TView* v : window->views())
    if (auto* b = dynamic_cast<TCodeBox*>(v)) box = b;
  ASSERT_NE(box, nullptr);
  keys({kbDown, kbDown});  // moved by hand: the box no longer follows the PC
  ASSERT_EQ(box->followPc, 0);
  const uint16_t top = box->topAddress;
  EXPECT_NE(top, chip.pc);
  keys({kbF2});
  EXPECT_TRUE(chip.breakpoints[0].hit(top));
  // Another window in front: the PC again.
  command(command::memory_info);
  keys({kbF2});
  EXPECT_TRUE(chip.breakpoints[1].hit(0x0010));
}

TEST_F(PointDialogs, BreakpointSetInTheDialogStopsTheRun) {
  code(0, {0x00, 0x00, 0x00, 0x00, 0x00});
  for (TKeyCode k : std::vector<TKeyCode>{kbSpace, kbTab, '3', kbEnter}) platform.screen.pushKey(k);
  command(command::breakpoint_at);
  const std::string shot = modalScreen([&] { keys({kbF9}); });
  EXPECT_NE(shot.find("Breakpoint Detection"), std::string::npos) << shot;
  EXPECT_EQ(chip.pc, 0x0003);
}

}  // namespace
}  // namespace korvan_app_test
