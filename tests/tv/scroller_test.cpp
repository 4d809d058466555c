#include "tv/scroller.h"

#include <gtest/gtest.h>

#include "tests/tv/app_fixture.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

namespace tv {
namespace {

using test::AppFixture;

// Counts its draws and shows delta in its first cell.
class TCountingScroller : public TScroller {
 public:
  TCountingScroller(const TRect& r, TScrollBar* h, TScrollBar* v) : TScroller(r, h, v) {}
  void draw() override {
    ++draws;
    TScroller::draw();
  }
  int draws = 0;
};

// A window 30 x 10 with both standard scroll bars and a scroller inside.
struct ScrollFixture : AppFixture {
  ScrollFixture() : AppFixture(40, 14) {
    win = new TWindow(TRect(0, 0, 30, 10), "S", 1);
    v = win->standardScrollBar(sbVertical | sbHandleKeyboard);
    h = win->standardScrollBar(sbHorizontal | sbHandleKeyboard);
    // The frame takes one cell on each side. The bars are made first because the scroller takes
    // them as arguments.
    scroller = new TCountingScroller(TRect(1, 1, 29, 9), h, v);  // 28 x 8
    win->insert(scroller);
    TProgram::deskTop->insert(win);
    scroller->setLimit(100, 50);
  }
  std::string column(int x, int y0, int y1) {
    std::string s;
    for (int y = y0; y < y1; ++y) s += char(screen.charAt(x, y));
    return s;
  }
  TWindow* win;
  TScrollBar* v;
  TScrollBar* h;
  TCountingScroller* scroller;
};

TEST(ScrollBar, LimitGivesTheRangeAndAPageOfTheViewSize) {
  ScrollFixture f;
  EXPECT_EQ(f.v->minVal, 0);
  // The last offset still fills the view, so the range ends at limit minus size. A page is one
  // less than the size, which keeps one line in sight.
  EXPECT_EQ(f.v->maxVal, 50 - 8);
  EXPECT_EQ(f.v->pgStep, 7);
  EXPECT_EQ(f.h->maxVal, 100 - 28);
  EXPECT_EQ(f.h->pgStep, 27);
}

TEST(ScrollBar, DrawsArrowsTrackAndTheIndicatorWhereTheValueIs) {
  ScrollFixture f;
  f.show();
  // Vertical bar on screen column 29, rows 2..9 (window at desktop row 0).
  EXPECT_EQ(f.column(29, 2, 10), "\x1E\xFE\xB1\xB1\xB1\xB1\xB1\x1F");
  f.v->setValue(f.v->maxVal);
  f.app.flushScreen();
  EXPECT_EQ(f.column(29, 2, 10), "\x1E\xB1\xB1\xB1\xB1\xB1\xFE\x1F");
  // The track has six cells, 0 to 5: 21 of 42 falls at 2.5 and shows in cell 3.
  f.v->setValue(21);  // half way
  f.app.flushScreen();
  EXPECT_EQ(f.column(29, 2, 10), "\x1E\xB1\xB1\xB1\xFE\xB1\xB1\x1F");
  EXPECT_EQ(f.screen.rawRow(10).substr(2, 3), "\x11\xFE\xB1");
  EXPECT_EQ(f.screen.attrAt(29, 2), cpAppColor[12 - 1]);  // arrows
  EXPECT_EQ(f.screen.attrAt(29, 4), cpAppColor[11 - 1]);  // track
}

TEST(ScrollBar, ValuesStayInTheRange) {
  ScrollFixture f;
  f.v->setValue(-5);
  EXPECT_EQ(f.v->value, 0);
  f.v->setValue(1000);
  EXPECT_EQ(f.v->value, 42);
  f.v->setParams(10, 20, 5, 1, 1);  // max below min becomes min
  EXPECT_EQ(f.v->maxVal, 20);
  EXPECT_EQ(f.v->value, 20);
}

struct KeyCase {
  TKeyCode key;
  TPoint delta;  // after starting from (10, 10)
};

class ScrollerKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ScrollerKeys, KeysMoveTheOffsetThroughTheScrollBars) {
  ScrollFixture f;
  f.scroller->scrollTo(10, 10);
  ASSERT_EQ(f.scroller->delta, (TPoint{10, 10}));
  f.screen.pushKey(GetParam().key);
  f.pump();
  EXPECT_EQ(f.scroller->delta, GetParam().delta);
}

INSTANTIATE_TEST_SUITE_P(Keys, ScrollerKeys,
                         testing::Values(KeyCase{kbDown, {10, 11}}, KeyCase{kbUp, {10, 9}}, KeyCase{kbPgDn, {10, 17}},
                                         KeyCase{kbPgUp, {10, 3}}, KeyCase{kbCtrlPgUp, {10, 0}},
                                         KeyCase{kbCtrlPgDn, {10, 42}}, KeyCase{kbRight, {11, 10}},
                                         KeyCase{kbLeft, {9, 10}}, KeyCase{kbCtrlRight, {37, 10}},
                                         KeyCase{kbCtrlLeft, {0, 10}}, KeyCase{kbHome, {0, 10}},
                                         KeyCase{kbEnd, {72, 10}}));

TEST(Scroller, ClicksOnArrowsAndTrackScrollAndRedraw) {
  ScrollFixture f;
  const int before = f.scroller->draws;
  f.screen.pushClick({29, 9});  // down arrow
  f.pump();
  EXPECT_EQ(f.scroller->delta.y, 1);
  EXPECT_GT(f.scroller->draws, before);
  // The value is 1 here, so one page leads to 1 + 7 = 8.
  f.screen.pushClick({29, 7});  // track below the indicator: a page
  f.pump();
  EXPECT_EQ(f.scroller->delta.y, 8);
  TEvent wheel;
  wheel.what = evMouseWheel;
  wheel.mouse.where = {10, 5};
  wheel.mouse.wheel = 1;
  // One wheel step moves three lines: 8 + 3 = 11.
  f.screen.push(wheel);
  f.pump();
  EXPECT_EQ(f.scroller->delta.y, 11);
}

TEST(Scroller, HoldingTheButtonOnAnArrowRepeats) {
  ScrollFixture f;
  f.screen.pushMouse(evMouseDown, {29, 9}, mbLeftButton);  // down arrow, held
  // Idle calls drive the clock in 10 ms steps, so the repeat needs no real waiting; the release is
  // queued once 1000 ms is reached.
  f.app.onIdle = [&] {
    f.clock.now += 10;
    if (f.clock.now >= 1000) f.screen.pushMouse(evMouseUp, {29, 9}, 0);
  };
  f.pump();
  // One step at the press, then one each 50 ms from 300 ms on.
  EXPECT_GE(f.scroller->delta.y, 1 + (1000 - 300) / 50 - 1);
  EXPECT_LE(f.scroller->delta.y, 1 + (1000 - 300) / 50 + 1);
  const int after = f.scroller->delta.y;
  f.clock.now += 1000;
  f.pump();
  EXPECT_EQ(f.scroller->delta.y, after);  // released: no more steps
}

// Terminals lose releases: a key or a press elsewhere ends the repeat of
// an arrow whose release never came, and then acts as it would have
// (Ctrl-PgUp to the top; a click on the track above the indicator, a page up).
TEST(Scroller, AKeyOrAnotherPressEndsTheRepeatOfAHeldArrow) {
  for (const bool byKey : {true, false}) {
    ScrollFixture f;
    f.screen.pushMouse(evMouseDown, {29, 9}, mbLeftButton);  // down arrow
    int atEnd = -1;
    f.app.onIdle = [&] {
      f.clock.now += 10;
      if (f.clock.now == 1000) {
        atEnd = f.scroller->delta.y;
        if (byKey) {
          f.screen.pushKey(kbCtrlPgUp);
        } else {
          f.screen.pushClick({29, 3});  // the track under the up arrow
        }
      }
      if (f.clock.now == 5000) f.screen.pushMouse(evMouseUp, {29, 9}, 0);  // ends it where nothing else does
    };
    f.pump();
    ASSERT_GT(atEnd, 10) << byKey;
    const int after = f.scroller->delta.y;
    if (byKey) {
      EXPECT_EQ(after, 0);
    } else {
      // One repeat may still fall due in the millisecond of the click.
      EXPECT_GE(after, atEnd - 8);
      EXPECT_LE(after, atEnd - 7);
    }
    f.clock.now += 1000;
    f.pump();
    EXPECT_EQ(f.scroller->delta.y, after) << byKey;
  }
}

TEST(Scroller, DraggingTheIndicatorSetsTheValueByPosition) {
  ScrollFixture f;
  f.screen.pushMouse(evMouseDown, {29, 3}, mbLeftButton);  // the indicator at the top
  // The track is rows 3 to 8, so its last cell stands for the maximum.
  f.screen.pushMouse(evMouseMove, {29, 8}, mbLeftButton);  // to the last track cell
  f.screen.pushMouse(evMouseUp, {29, 8}, 0);
  f.pump();
  EXPECT_EQ(f.scroller->delta.y, 42);
}

TEST(Scroller, ScrollBarsShowOnlyWhileTheWindowIsActive) {
  ScrollFixture f;
  EXPECT_TRUE(f.v->getState(sfVisible));
  auto* other = new TWindow(TRect(32, 0, 40, 6), "", 0);
  TProgram::deskTop->insert(other);
  EXPECT_FALSE(f.v->getState(sfVisible));
  EXPECT_FALSE(f.h->getState(sfVisible));
  f.win->select();
  EXPECT_TRUE(f.v->getState(sfVisible));
}

TEST(Scroller, WithoutScrollBarsScrollToKeepsWithinTheLimit) {
  TScroller s(TRect(0, 0, 10, 5), nullptr, nullptr);
  s.setLimit(30, 8);
  // A 10 x 5 view over 30 x 8 allows offsets from (0, 0) to (20, 3).
  s.scrollTo(25, -3);
  EXPECT_EQ(s.delta, (TPoint{20, 0}));
  // A smaller limit pulls the present offset back at once: 12 - 10 = 2.
  s.setLimit(12, 8);
  EXPECT_EQ(s.delta, (TPoint{2, 0}));
}

TEST(Scroller, GrowingTheViewShrinksTheRange) {
  ScrollFixture f;
  f.scroller->growMode = gfGrowHiX | gfGrowHiY;
  f.win->growTo(30, 12);
  EXPECT_EQ(f.scroller->size, (TPoint{28, 10}));
  EXPECT_EQ(f.v->maxVal, 40);
}

}  // namespace
}  // namespace tv
