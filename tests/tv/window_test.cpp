/*
 * Drives windows on a small desktop through commands, keys and the mouse, and checks their bounds,
 * their order and the frame they draw. Events are queued first and handled when pump() runs, so
 * the checks come after it. Window bounds are in desktop coordinates, but mouse positions and
 * row() use the screen, where the desktop starts one row lower: desktop row 2 is screen row 3.
 */
#include "tv/window.h"

#include <gtest/gtest.h>

#include "tests/tv/app_fixture.h"
#include "tv/frame.h"
#include "tv/scroll_bar.h"

namespace tv {
namespace {

using test::AppFixture;

// A 40x12 screen: desktop rows 1..10.
struct WindowFixture : AppFixture {
  WindowFixture() : AppFixture(40, 12) {}
  // The desktop owns the returned window, which becomes its current one, so the last window opened
  // is the active one.
  TWindow* open(TRect r, const char* title, int number) {
    auto* w = new TWindow(r, title, number);
    TProgram::deskTop->insert(w);
    return w;
  }
  TRect screenBounds(TView* v) {
    const TPoint a = v->makeGlobal({0, 0});
    return {a, a + v->size};
  }
};

// The window covers screen rows 2..5 and columns 1..24. The close box takes columns 3..5, and the
// title's first letter is in column 11. The single line at the lower right marks the corner that
// sizes the window.
TEST(WindowFrame, ActiveWindowHasDoubleLineIconsTitleAndNumber) {
  WindowFixture f;
  f.open(TRect(1, 1, 25, 5), "Edit", 3);
  f.show();
  EXPECT_EQ(f.row(2), "▒╔═[■]════ Edit ══3═[↑]═╗▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  EXPECT_EQ(f.row(3), "▒║                      ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  EXPECT_EQ(f.row(5), "▒╚═════════════════════─┘▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  EXPECT_EQ(f.screen.attrAt(1, 2), cpAppColor[9 - 1]);  // active frame
  EXPECT_EQ(f.screen.attrAt(3, 2), cpAppColor[10 - 1]);  // close box
  EXPECT_EQ(f.screen.attrAt(11, 2), cpAppColor[9 - 1]);  // title
}

TEST(WindowFrame, InactiveWindowHasSingleLineAndNoIcons) {
  WindowFixture f;
  f.open(TRect(1, 1, 25, 5), "Edit", 3);
  f.open(TRect(30, 5, 40, 10), "", 0);  // takes the focus
  f.show();
  EXPECT_EQ(f.row(2), "▒┌──────── Edit ──────3─┐▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  EXPECT_EQ(f.row(5), "▒└──────────────────────┘▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  EXPECT_EQ(f.screen.attrAt(1, 2), cpAppColor[8 - 1]);  // passive frame
}

// The title gets only the room left between the icons: one letter in a window 16 wide, six
// characters in one 20 wide. Number 0 draws no number.
TEST(WindowFrame, ALongTitleIsCutToTheFrame) {
  WindowFixture f;
  f.open(TRect(0, 0, 16, 6), "A rather long window title", 0);
  f.show();
  EXPECT_EQ(f.row(1), "╔═[■]═ A ══[↑]═╗▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  // Opened over the first window at the same origin, and wider, so it hides the whole top line of
  // the other.
  f.open(TRect(0, 0, 20, 6), "A rather long window title", 0);
  f.show();
  EXPECT_EQ(f.row(1), "╔═[■]═ A rath ═[↑]═╗▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
}

TEST(WindowCommands, ZoomFillsTheDesktopAndZoomAgainRestores) {
  WindowFixture f;
  auto* w = f.open(TRect(2, 2, 20, 8), "Z", 1);
  // The null pointer names no window, so the current one acts on the command.
  f.app.putEvent({evCommand, {}, {}, {cmZoom, nullptr}});
  f.pump();
  EXPECT_EQ(w->getBounds(), TRect(0, 0, 40, 10));
  f.show();
  EXPECT_EQ(f.row(1).find("╔═[■]═"), 0u);
  // A zoomed window shows the double arrow in place of the single one.
  EXPECT_NE(f.row(1).find("[↕]"), std::string::npos);
  f.screen.pushKey(kbF5);  // no key binding here: only the command zooms
  f.app.putEvent({evCommand, {}, {}, {cmZoom, nullptr}});
  f.pump();
  EXPECT_EQ(w->getBounds(), TRect(2, 2, 20, 8));
}

TEST(WindowCommands, CloseDestroysTheWindowUnlessItRefuses) {
  WindowFixture f;
  class TKeeper : public TWindow {
   public:
    // TWindowInit is a virtual base, so the most derived class has to construct it; the call made
    // by TWindow's constructor doesn't count here.
    TKeeper() : TWindowInit(), TWindow(TRect(0, 0, 20, 6), "keep", 0) {}
    // Refuses cmClose alone, so other checks of the window still pass.
    bool valid(uint16_t c) override { return c != cmClose; }
  };
  auto* keeper = new TKeeper;
  TProgram::deskTop->insert(keeper);
  f.app.putEvent({evCommand, {}, {}, {cmClose, nullptr}});
  f.pump();
  EXPECT_EQ(TProgram::deskTop->indexOf(keeper), 0);
  auto* w = f.open(TRect(2, 2, 20, 8), "C", 1);
  f.app.putEvent({evCommand, {}, {}, {cmClose, nullptr}});
  f.pump();
  EXPECT_EQ(TProgram::deskTop->indexOf(w), -1);
  // With the front window gone, the one that refused to close becomes current again.
  EXPECT_EQ(TProgram::deskTop->current, keeper);
}

// The command set is static and follows the selection: off with no window, on once one is inserted
// and selected, off again when the last is destroyed.
TEST(WindowCommands, SelectedWindowEnablesTheWindowCommands) {
  WindowFixture f;
  EXPECT_FALSE(TView::commandEnabled(cmClose));
  auto* w = f.open(TRect(2, 2, 20, 8), "C", 1);
  EXPECT_TRUE(TView::commandEnabled(cmClose));
  EXPECT_TRUE(TView::commandEnabled(cmZoom));
  EXPECT_TRUE(TView::commandEnabled(cmNext));
  TView::destroy(w);
  EXPECT_FALSE(TView::commandEnabled(cmClose));
}

// Both ways into the mode must give the same result. From (2, 2, 20, 9), two steps right and one
// down move the window to (4, 3, 22, 10). Shift-Right then widens it to 23 and Shift-Up pulls the
// bottom edge back to 9. Enter keeps the bounds and ends the mode.
TEST(WindowKeyboard, ResizeModeMovesWithArrowsAndSizesWithShiftArrows) {
  for (const bool byKey : {false, true}) {
    WindowFixture f;
    auto* w = f.open(TRect(2, 2, 20, 9), "K", 1);
    if (byKey)
      f.screen.pushKey(kbCtrlF5);
    else
      f.app.putEvent({evCommand, {}, {}, {cmResize, nullptr}});
    f.screen.pushKey(kbRight);
    f.screen.pushKey(kbRight);
    f.screen.pushKey(kbDown);
    f.screen.pushKey(kbRight, kbShift);
    f.screen.pushKey(kbUp, kbShift);
    f.screen.pushKey(kbEnter);
    f.pump();
    EXPECT_EQ(w->getBounds(), TRect(4, 3, 23, 9)) << (byKey ? "Ctrl-F5" : "cmResize");
    EXPECT_FALSE(w->getState(sfDragging));
  }
}

// One move and one change of size are made, so Esc has to restore both origin and size.
TEST(WindowKeyboard, EscLeavesTheResizeModeWithTheOldBounds) {
  WindowFixture f;
  auto* w = f.open(TRect(2, 2, 20, 8), "K", 1);
  f.app.putEvent({evCommand, {}, {}, {cmResize, nullptr}});
  f.screen.pushKey(kbLeft);
  f.screen.pushKey(kbDown, kbShift);
  f.screen.pushKey(kbEsc);
  f.pump();
  EXPECT_EQ(w->getBounds(), TRect(2, 2, 20, 8));
}

// Five steps would take the width from 17 to 12, but it stops at minWinSize.x. The window is
// already in the top desktop row, so the five Up keys change nothing.
TEST(WindowKeyboard, SizeStopsAtTheMinimumAndMovesStayOnTheDesktop) {
  WindowFixture f;
  auto* w = f.open(TRect(0, 0, 17, 7), "K", 1);
  f.app.putEvent({evCommand, {}, {}, {cmResize, nullptr}});
  for (int i = 0; i < 5; ++i) f.screen.pushKey(kbLeft, kbShift);
  for (int i = 0; i < 5; ++i) f.screen.pushKey(kbUp);  // the top row is a limit
  f.screen.pushKey(kbEnter);
  f.pump();
  EXPECT_EQ(w->getBounds(), TRect(0, 0, minWinSize.x, 7));
}

TEST(WindowMouse, DraggingTheTopLineMovesTheWindow) {
  WindowFixture f;
  auto* w = f.open(TRect(2, 2, 20, 8), "M", 1);
  // The title row is screen row 3 (desktop starts at row 1).
  f.screen.pushMouse(evMouseDown, {10, 3}, mbLeftButton);
  f.screen.pushMouse(evMouseMove, {13, 4}, mbLeftButton);
  // The total distance from the press counts, (15 - 10, 5 - 3) = (5, 2), so the window goes from
  // (2, 2) to (7, 4) with its size unchanged.
  f.screen.pushMouse(evMouseMove, {15, 5}, mbLeftButton);
  f.screen.pushMouse(evMouseUp, {15, 5}, 0);
  f.pump();
  EXPECT_EQ(w->getBounds(), TRect(7, 4, 25, 10));
}

TEST(WindowMouse, DraggingTheLowerRightCornerSizesTheWindow) {
  WindowFixture f;
  auto* w = f.open(TRect(2, 2, 20, 8), "M", 1);
  f.screen.pushMouse(evMouseDown, {19, 8}, mbLeftButton);  // corner: desktop (19,7)
  // The corner moves by 6 columns and 1 row, so the lower right bound goes from (20, 8) to (26, 9)
  // while the origin stays.
  f.screen.pushMouse(evMouseMove, {25, 9}, mbLeftButton);
  f.screen.pushMouse(evMouseUp, {25, 9}, 0);
  f.pump();
  EXPECT_EQ(w->getBounds(), TRect(2, 2, 26, 9));
}

TEST(WindowMouse, ClickOnTheBoxesClosesAndZooms) {
  WindowFixture f;
  auto* a = f.open(TRect(2, 2, 20, 8), "A", 1);
  auto* b = f.open(TRect(5, 1, 25, 7), "B", 2);
  f.screen.pushClick({20, 2});  // zoom box of b: x 5+15..5+17, row 1+1
  f.pump();
  EXPECT_EQ(b->getBounds(), TRect(0, 0, 40, 10));
  // The close box takes columns 2..4 of the top line, and the zoomed window starts at column 0 in
  // screen row 1.
  f.screen.pushClick({3, 1});  // close box of the zoomed b
  f.pump();
  EXPECT_EQ(TProgram::deskTop->indexOf(b), -1);
  EXPECT_EQ(TProgram::deskTop->current, a);
}

// The click would hit a's close box at columns 4..6 if a were active. An inactive frame has no
// boxes, so a must end up in front and still open.
TEST(WindowMouse, FirstClickOnAnInactiveWindowOnlySelectsIt) {
  WindowFixture f;
  auto* a = f.open(TRect(2, 2, 20, 8), "A", 1);
  auto* b = f.open(TRect(22, 2, 40, 8), "B", 2);
  ASSERT_EQ(TProgram::deskTop->current, b);
  f.screen.pushClick({4, 3});  // where a's close box would be
  f.pump();
  EXPECT_EQ(TProgram::deskTop->current, a);
  EXPECT_EQ(TProgram::deskTop->indexOf(a), 0);
}

// Window 2 is in front when the key arrives, so the change of current comes from the number and
// not from the order of opening.
TEST(WindowKeyboard, AltNumberSelectsTheWindowWithThatNumber) {
  WindowFixture f;
  auto* a = f.open(TRect(2, 2, 20, 8), "A", 1);
  f.open(TRect(3, 3, 21, 9), "B", 2);
  f.screen.pushKey(kbAlt1);
  f.pump();
  EXPECT_EQ(TProgram::deskTop->current, a);
  EXPECT_TRUE(a->getState(sfActive));
}

// The vertical bar takes the right edge between the corners, and the horizontal one leaves two
// cells free at both ends of the bottom line. When the window gets 10 columns wider, the first
// moves from 29 to 39 and the second only stretches its right end from 28 to 38.
TEST(WindowScrollBars, StandardScrollBarsSitOnTheFrameEdges) {
  WindowFixture f;
  auto* w = f.open(TRect(0, 0, 30, 10), "S", 0);
  TScrollBar* v = w->standardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* h = w->standardScrollBar(sbHorizontal);
  EXPECT_EQ(v->getBounds(), TRect(29, 1, 30, 9));
  EXPECT_EQ(h->getBounds(), TRect(2, 9, 28, 10));
  // Lets the bar see keys that the focused view left unused; only a bar made with sbHandleKeyboard
  // gets it.
  EXPECT_TRUE(v->options & ofPostProcess);
  EXPECT_FALSE(h->options & ofPostProcess);
  w->growTo(40, 10);
  EXPECT_EQ(v->getBounds(), TRect(39, 1, 40, 9));
  EXPECT_EQ(h->getBounds(), TRect(2, 9, 38, 10));
}

}  // namespace
}  // namespace tv
