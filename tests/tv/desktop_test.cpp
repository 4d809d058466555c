/*
 * Checks how the desktop paints its background and arranges its windows. Most tests open
 * overlapping windows through ArrangeFixture, send a command through the application's queue or
 * call the desktop directly, and then compare exact bounds or the front-to-back order. A window
 * inserted later lies in front, so the vector from open() runs from back to front, the reverse of
 * the order in which tiling hands out places. Bounds are relative to the desktop, and their right
 * and bottom edges are exclusive.
 */
#include "tv/desktop.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/tv/app_fixture.h"
#include "tv/window.h"

namespace tv {
namespace {

using test::AppFixture;

TEST(DeskTop, BackgroundIsThePatternInTheDesktopColour) {
  AppFixture f(10, 5);
  f.show();
  EXPECT_EQ(f.screen.rawRow(1), std::string(10, '\xB1'));
  EXPECT_EQ(f.screen.rawRow(3), std::string(10, '\xB1'));
  EXPECT_EQ(f.screen.attrAt(0, 1), 0x71);
  // Of the five rows the menu bar takes the first and the status line the last, leaving rows 1 to
  // 3.
  EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 10, 4));
}

TEST(DeskTop, AScreenWiderThanADrawLineIsDrawnAsFarAsTheLineGoes) {
  AppFixture f(TDrawBuffer::kMaxWidth + 300, 4);
  f.show();
  EXPECT_EQ(f.screen.charAt(TDrawBuffer::kMaxWidth - 1, 1), 0xB1);
  // Cells past the draw line's capacity keep their blank; the pattern must stop there and not
  // write beyond the buffer.
  EXPECT_EQ(f.screen.charAt(TDrawBuffer::kMaxWidth + 299, 1), ' ');
}

struct ArrangeFixture : AppFixture {
  ArrangeFixture() : AppFixture(80, 25) {}  // desktop 80 x 23
  std::vector<TWindow*> open(int n) {
    std::vector<TWindow*> ws;
    for (int i = 0; i < n; ++i) {
      auto* w = new TWindow(TRect(i, i, i + 20, i + 8), "w", i + 1);
      // Only windows with this flag are arranged, so without it tile and cascade would pass these
      // by.
      w->options |= ofTileable;
      TProgram::deskTop->insert(w);
      ws.push_back(w);
    }
    return ws;  // the last one is in front
  }
};

// The rectangles are listed from the front window to the back one.
struct TileCase {
  int windows;
  std::vector<TRect> frontToBack;
};

class DeskTopTile : public testing::TestWithParam<TileCase> {};

TEST_P(DeskTopTile, WindowsShareTheExtentColumnByColumnFrontFirst) {
  ArrangeFixture f;
  auto ws = f.open(GetParam().windows);
  f.app.putEvent({evCommand, {}, {}, {cmTile, nullptr}});
  f.pump();
  const auto& expected = GetParam().frontToBack;
  // k counts from the front but ws starts at the back, hence the reversed index.
  for (size_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(ws[ws.size() - 1 - k]->getBounds(), expected[k]) << "window " << k << " from the front";
}

// Windows that do not divide evenly go to the later columns: five in three columns give 1, 2 and
// 2. Edges are rounded down, so 80 columns split at 26 and 53, and 23 rows split at 11.
INSTANTIATE_TEST_SUITE_P(
    Counts, DeskTopTile,
    testing::Values(TileCase{1, {TRect(0, 0, 80, 23)}}, TileCase{2, {TRect(0, 0, 40, 23), TRect(40, 0, 80, 23)}},
                    TileCase{3, {TRect(0, 0, 40, 23), TRect(40, 0, 80, 11), TRect(40, 11, 80, 23)}},
                    TileCase{4,
                             {TRect(0, 0, 40, 11), TRect(0, 11, 40, 23), TRect(40, 0, 80, 11), TRect(40, 11, 80, 23)}},
                    TileCase{5,
                             {TRect(0, 0, 26, 23), TRect(26, 0, 53, 11), TRect(26, 11, 53, 23), TRect(53, 0, 80, 11),
                              TRect(53, 11, 80, 23)}}));

// Each window's top left corner moves in by one while the bottom right corner stays at (80, 23),
// so all the title rows remain in sight.
TEST(DeskTopArrange, CascadeStepsEachWindowInFromTheBackOne) {
  ArrangeFixture f;
  auto ws = f.open(3);
  f.app.putEvent({evCommand, {}, {}, {cmCascade, nullptr}});
  f.pump();
  EXPECT_EQ(ws[0]->getBounds(), TRect(0, 0, 80, 23));  // back
  EXPECT_EQ(ws[1]->getBounds(), TRect(1, 1, 80, 23));
  EXPECT_EQ(ws[2]->getBounds(), TRect(2, 2, 80, 23));  // front
}

TEST(DeskTopArrange, OnlyVisibleTileableWindowsTakePart) {
  ArrangeFixture f;
  auto ws = f.open(3);
  ws[1]->options &= uint16_t(~ofTileable);
  ws[0]->hide();
  TProgram::deskTop->tile(TProgram::deskTop->getExtent());
  // Only ws[2] qualifies, so it gets the whole extent; the other two keep the bounds open() gave
  // them.
  EXPECT_EQ(ws[2]->getBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(ws[1]->getBounds(), TRect(1, 1, 21, 9));
  EXPECT_EQ(ws[0]->getBounds(), TRect(0, 0, 20, 8));
}

TEST(DeskTopArrange, TooSmallAnExtentLeavesTheWindowsAlone) {
  ArrangeFixture f;
  class TCountingDeskTop : public TDeskTop {
   public:
    // TDeskTopInit is a virtual base, so the most derived class has to construct it, here and in
    // any other subclass.
    TCountingDeskTop() : TDeskTopInit(), TDeskTop(TRect(0, 0, 30, 10)) {}
    void tileError() override { ++errors; }
    int errors = 0;
  };
  TCountingDeskTop d;
  std::vector<TWindow*> ws;
  for (int i = 0; i < 6; ++i) {
    auto* w = new TWindow(TRect(0, 0, 16, 6), "w", 0);
    w->options |= ofTileable;
    d.insert(w);
    ws.push_back(w);
  }
  d.tile(d.getExtent());  // 3 columns of 10: narrower than a window may be
  d.cascade(d.getExtent());  // 6 steps leave 25 x 5
  EXPECT_EQ(d.errors, 2);
  // The size is checked before any window moves, so a refused arrangement leaves no window
  // changed.
  for (auto* w : ws) EXPECT_EQ(w->getBounds(), TRect(0, 0, 16, 6));
}

// From front to back the windows start as 2, 1, 0. The first cmNext makes that 0, 2, 1 and the
// second 1, 0, 2; cmPrev then returns it to 0, 2, 1. A window sent back stops in front of the
// background, which is not part of the cycle.
TEST(DeskTopArrange, NextBringsTheBackWindowForwardAndPrevSendsTheFrontOneBack) {
  ArrangeFixture f;
  auto ws = f.open(3);
  ASSERT_EQ(TProgram::deskTop->current, ws[2]);
  f.app.putEvent({evCommand, {}, {}, {cmNext, nullptr}});
  f.pump();
  EXPECT_EQ(TProgram::deskTop->current, ws[0]);
  f.app.putEvent({evCommand, {}, {}, {cmNext, nullptr}});
  f.pump();
  EXPECT_EQ(TProgram::deskTop->current, ws[1]);
  f.app.putEvent({evCommand, {}, {}, {cmPrev, nullptr}});
  f.pump();
  EXPECT_EQ(TProgram::deskTop->current, ws[0]);
  // The background stays at the back.
  EXPECT_EQ(TProgram::deskTop->last(), TProgram::deskTop->background);
  EXPECT_EQ(TProgram::deskTop->indexOf(ws[1]), 2);
}

}  // namespace
}  // namespace tv
