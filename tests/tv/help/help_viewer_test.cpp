// The help window on the in-memory screen: a topic's layout and colours,
// cross-references chosen by Tab and Shift-Tab and followed by Enter and by
// a click, going back, a context without a topic, resizing, the modal run.
#include <gtest/gtest.h>

#include "tests/tv/controls/test_app.h"
#include "tests/tv/help/help_fixture.h"
#include "tv/scroll_bar.h"

namespace tv {
namespace {

using test::HelpFixture;

// Viewer colours through the help window's entries 64..71.
const uint8_t kText = cpAppColor[69 - 1];
const uint8_t kRef = cpAppColor[70 - 1];
const uint8_t kSelRef = cpAppColor[71 - 1];

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(HelpViewer, ShowsTitleWrappedParagraphsAndVerbatimLines) {
  HelpFixture f;
  EXPECT_EQ(f.window->title, "Help");
  EXPECT_EQ(f.viewer->size, TPoint(58, 16));
  const char* expected[] = {
      " Introduction",
      "",
      " The first paragraph of the introduction has enough words",
      " to be wrapped at the width of the window, and it leads",
      " to the keys.",
      "",
      "  verbatim   line {kept}",
      " See more or keys again.",
      "",
  };
  for (int y = 0; y < 9; ++y) EXPECT_EQ(trimmed(f.viewerRow(y)), expected[y]) << "row " << y;
  // The first cross-reference starts selected; the others in their colour.
  const TPoint keys = f.cellOf(4, 4);
  EXPECT_EQ(f.screen.attrAt(keys.x - 1, keys.y), kText);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f.screen.attrAt(keys.x + i, keys.y), kSelRef) << i;
  EXPECT_EQ(f.screen.attrAt(keys.x + 8, keys.y), kText);
  const TPoint more = f.cellOf(5, 7);
  EXPECT_EQ(f.screen.attrAt(more.x, more.y), kRef);
  EXPECT_EQ(f.screen.attrAt(more.x + 3, more.y), kRef);
  EXPECT_EQ(f.screen.attrAt(more.x + 4, more.y), kText);
}

TEST(HelpViewer, TabChoosesCrossReferencesEnterFollowsBackspaceReturns) {
  HelpFixture f;
  EXPECT_EQ(f.viewer->crossRefCount(), 3);
  f.screen.pushKey(kbTab);
  f.pump();
  EXPECT_EQ(f.viewer->selected(), 1);
  const TPoint more = f.cellOf(5, 7);
  EXPECT_EQ(f.screen.attrAt(more.x, more.y), kSelRef);
  EXPECT_EQ(f.screen.attrAt(f.cellOf(4, 4).x, f.cellOf(4, 4).y), kRef);
  // Shift-Tab goes round the start to the last one.
  f.screen.pushKey(kbShiftTab);
  f.screen.pushKey(kbShiftTab);
  f.pump();
  EXPECT_EQ(f.viewer->selected(), 2);
  f.screen.pushKey(kbEnter);
  f.pump();
  EXPECT_EQ(trimmed(f.viewerRow(0)), " Key list");
  EXPECT_EQ(trimmed(f.viewerRow(2)), "  F1   help");
  EXPECT_EQ(trimmed(f.viewerRow(3)), "  Esc  close");
  EXPECT_EQ(f.viewer->crossRefCount(), 0);
  // Tab without cross-references does nothing.
  f.screen.pushKey(kbTab);
  f.screen.pushKey(kbBack);
  f.pump();
  EXPECT_EQ(trimmed(f.viewerRow(0)), " Introduction");
  EXPECT_EQ(f.viewer->selected(), 2);  // as it was left
  f.screen.pushKey(kbBack);  // nothing more to go back to
  f.pump();
  EXPECT_EQ(trimmed(f.viewerRow(0)), " Introduction");
}

TEST(HelpViewer, ClickOnCrossReferenceFollowsItWhenReleasedOverIt) {
  HelpFixture f;
  // Released elsewhere: selected, not followed.
  const TPoint more = f.cellOf(6, 7);
  f.screen.pushMouse(evMouseDown, more, mbLeftButton);
  f.screen.pushMouse(evMouseMove, f.cellOf(20, 7), mbLeftButton);
  f.screen.pushMouse(evMouseUp, f.cellOf(20, 7), 0);
  f.pump();
  EXPECT_EQ(f.viewer->selected(), 1);
  EXPECT_EQ(trimmed(f.viewerRow(0)), " Introduction");
  // A click on plain text does nothing.
  f.screen.pushClick(f.cellOf(3, 2));
  f.pump();
  EXPECT_EQ(trimmed(f.viewerRow(0)), " Introduction");
  EXPECT_EQ(f.viewer->selected(), 1);
  // A click on the reference follows it.
  f.screen.pushClick(more);
  f.pump();
  EXPECT_EQ(trimmed(f.viewerRow(0)), " More about it");
  // That topic leads back by its own reference.
  f.screen.pushClick(f.cellOf(int(std::string(" Nothing more; back to ").size()) + 2, 2));
  f.pump();
  EXPECT_EQ(trimmed(f.viewerRow(0)), " Introduction");
  EXPECT_EQ(f.viewer->historySize(), 2u);
}

TEST(HelpViewer, ContextsFindTheirTopicOrTheNoHelpText) {
  HelpFixture second(5);  // a topic's second context
  EXPECT_EQ(trimmed(second.viewerRow(0)), " Introduction");
  HelpFixture none(3);
  EXPECT_EQ(trimmed(none.viewerRow(0)), " No help available in this context.");
  EXPECT_EQ(trimmed(none.viewerRow(1)), "");
  EXPECT_EQ(none.viewer->crossRefCount(), 0);
  none.screen.pushKey(kbEnter);
  none.pump();
  EXPECT_EQ(trimmed(none.viewerRow(0)), " No help available in this context.");
}

TEST(HelpViewer, ResizingRewrapsAndTabScrollsTheChoiceIntoView) {
  HelpFixture f;
  f.window->locate(TRect(0, 0, 30, 8));  // viewer 28 x 6
  f.app.flushScreen();
  EXPECT_EQ(trimmed(f.viewerRow(2)), " The first paragraph of the");
  EXPECT_EQ(trimmed(f.viewerRow(3)), " introduction has enough");
  EXPECT_EQ(f.viewer->limit.y, 10);
  f.screen.pushKey(kbTab);
  f.screen.pushKey(kbTab);  // "keys again", on line 9
  f.pump();
  EXPECT_EQ(f.viewer->delta.y, 9 - 6 + 1);
  EXPECT_EQ(trimmed(f.viewerRow(5)), " See more or keys again.");
  // The scroll bar keys scroll; the choice stays.
  f.screen.pushKey(kbCtrlPgUp);
  f.pump();
  EXPECT_EQ(f.viewer->delta.y, 0);
  EXPECT_EQ(f.viewer->selected(), 2);
}

TEST(HelpWindow, RunsModallyUntilEscAndIsInvalidOverADamagedFile) {
  test::AppFixture f;
  auto file = test::compiledHelp();
  auto* w = new THelpWindow(file, 1);
  ASSERT_EQ(f.app.validView(w), w);
  f.screen.pushKey(kbTab);
  f.screen.pushKey(kbEnter);  // to "More about it"
  f.screen.pushKey(kbEsc);
  EXPECT_EQ(TProgram::deskTop->execView(w), cmCancel);
  EXPECT_EQ(w->viewer()->topicIndex(), file->topicIndex("More"));
  TView::destroy(w);

  auto damaged = std::make_shared<THelpFile>();
  ASSERT_EQ(damaged->readBytes("KHLP\x01"), THelpStatus::notHelp);
  EXPECT_EQ(f.app.validView(new THelpWindow(damaged, 1)), nullptr);
  EXPECT_EQ(f.app.validView(new THelpWindow(nullptr, 1)), nullptr);
}

// F1 on a highlighted menu entry: the help window lies over the open
// drop-down (its frame where the box would be), and once it is closed the
// menu is back as it was.
class THelpMenuApp : public test::TTestApp {
 public:
  // The most derived class builds the virtual base: the same parts again.
  THelpMenuApp(TMemoryScreen& s, TManualClock& c)
      : TProgInit(&test::testStatusLine, &test::testMenuBar, &TProgram::initDeskTop), TTestApp(s, c) {}
  void getEvent(TEvent& event) override {
    TTestApp::getEvent(event);
    if (event.what == evCommand && event.message.command == cmHelp) {
      clearEvent(event);
      THelpWindow::execute(file, getHelpCtx());
    }
  }
  std::shared_ptr<THelpFile> file = test::compiledHelp();
};

TEST(HelpWindow, F1OnAMenuEntryShowsTheHelpAboveTheMenu) {
  TMemoryScreen screen{80, 25};
  TManualClock clock;
  THelpMenuApp app{screen, clock};
  std::vector<std::vector<std::string>> shots;  // each time the input ran out (then Esc)
  std::vector<uint8_t> corner;  // the cell where the help frame begins
  app.onStarved = [&] {
    std::vector<std::string> rows;
    for (int y = 0; y < screen.size().y; ++y) rows.push_back(screen.rowText(y));
    shots.push_back(rows);
    corner.push_back(screen.charAt(10, 3));
  };
  screen.pushKey(kbAltF);  // the Files menu, its first entry highlighted
  app.pump();
  ASSERT_GE(shots.size(), 1u);  // then the bar alone, after the first Esc
  const std::vector<std::string> menu = shots[0];
  ASSERT_NE(menu[3].find("Select Input file"), std::string::npos);

  shots.clear();
  corner.clear();
  screen.pushKey(kbAltF);
  screen.pushKey(kbF1);
  app.pump();
  ASSERT_GE(shots.size(), 2u);  // in the help window, then in the menu again
  EXPECT_EQ(corner[0], 0xC9);  // the help window's top left corner
  for (const std::string& row : shots[0]) EXPECT_EQ(row.find("Input file"), std::string::npos) << row;
  EXPECT_NE(shots[0][3].find("Help"), std::string::npos);
  EXPECT_EQ(shots[1], menu);
}

}  // namespace
}  // namespace tv
