/*
 * Exercises views and groups on a 20 x 8 screen: drawing and clipping, shadows, palettes, the
 * cursor, data records, growing, focus and commands. Most tests insert small views into a group,
 * let the program draw with show() or flushScreen(), and compare screen cells with exact strings.
 * The group starts at screen cell (2, 1), so an expected position is the view's own place plus
 * that offset. The record and resize tests need no program and call the group directly.
 */
#include "tv/view.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/tv/app_fixture.h"
#include "tv/group.h"

namespace tv {
namespace {

using test::AppFixture;

// Fills itself with one letter in colour index 1 of its palette.
class TLetterView : public TView {
 public:
  TLetterView(const TRect& r, char c) : TView(r), letter(c) {}
  // Only one row is put in the buffer; writeLine() repeats it for the full height.
  void draw() override {
    TDrawBuffer b;
    b.moveChar(0, uint8_t(letter), mapColor(1), size.x);
    writeLine(0, 0, size.x, size.y, b);
    ++draws;
  }
  char letter;
  int draws = 0;
};

// A plain group at the top of the program, so tests see exact cells.
struct ViewFixture : AppFixture {
  // The desktop is removed before it is destroyed, and the static pointer is cleared so that it
  // doesn't point to a dead view. Blank views then go in first, to lie behind what the tests add
  // and give spaces in the expected rows.
  ViewFixture() : AppFixture(20, 8) {
    app.remove(TProgram::deskTop);
    TView::destroy(TProgram::deskTop);
    TProgram::deskTop = nullptr;
    app.insert(new TView(app.getExtent()));  // blank behind everything
    group = new TGroup(TRect(2, 1, 12, 6));
    group->insert(new TView(group->getExtent()));  // the group's own blank
    app.insert(group);
  }
  TGroup* group;
};

// The group is 10 x 5, so of the 7 x 6 view at (7, 3) only columns 7..9 and rows 3..4 remain. With
// the group's offset that is screen columns 9..11 and rows 4..5.
TEST(ViewDrawing, WritesAreClippedToTheOwner) {
  ViewFixture f;
  f.group->insert(new TLetterView(TRect(7, 3, 14, 9), 'a'));  // runs past the group's corner
  f.show();
  EXPECT_EQ(f.row(4), "         aaa        ");
  EXPECT_EQ(f.row(5), "         aaa        ");
  EXPECT_EQ(f.row(6), "                    ");
}

TEST(ViewDrawing, ViewsInFrontHideWhatIsBehindThem) {
  ViewFixture f;
  auto* back = new TLetterView(TRect(0, 0, 10, 3), 'b');
  f.group->insert(back);
  f.group->insert(new TLetterView(TRect(3, 1, 6, 2), 'F'));
  f.show();
  back->drawView();  // redrawing the one behind keeps the front one whole
  f.app.flushScreen();
  EXPECT_EQ(f.row(1), "  bbbbbbbbbb        ");
  EXPECT_EQ(f.row(2), "  bbbFFFbbbb        ");
  EXPECT_EQ(f.row(3), "  bbbbbbbbbb        ");
}

// The front view covers screen columns 3..5 in rows 2..3. Its shadow is therefore columns 6..7 in
// row 3 and columns 5..7 in row 4, and the checks take cells on both sides of those edges.
TEST(ViewDrawing, ShadowsDarkenTheCellsBehindAndKeepTheirCharacters) {
  ViewFixture f;
  f.group->insert(new TLetterView(TRect(0, 0, 10, 5), 'b'));
  auto* front = new TLetterView(TRect(1, 1, 4, 3), 'F');
  front->state |= sfShadow;
  f.group->insert(front);
  f.show();
  // Shadow: 2 columns right of the view from its second row, and the row
  // below it moved 2 to the right.
  EXPECT_EQ(f.row(3), "  bFFFbbbbbb        ");
  EXPECT_EQ(f.row(4), "  bbbbbbbbbb        ");
  const uint8_t plain = f.screen.attrAt(2, 2);
  auto shaded = [&](int x, int y) { return f.screen.attrAt(x, y) == TView::shadowAttr; };
  EXPECT_FALSE(shaded(6, 2));
  EXPECT_TRUE(shaded(6, 3));
  EXPECT_TRUE(shaded(7, 3));
  EXPECT_FALSE(shaded(8, 3));
  EXPECT_FALSE(shaded(4, 4));
  EXPECT_TRUE(shaded(5, 4));
  EXPECT_TRUE(shaded(7, 4));
  EXPECT_FALSE(shaded(8, 4));
  EXPECT_NE(plain, TView::shadowAttr);
}

// The result is in the view's own coordinates. At (7, 3) in a 10 x 5 group, 3 columns and 2 rows
// are left, hence (0, 0, 3, 2). With the group at x = -1 its column 0 is off the screen, so its
// rectangle starts at 1.
TEST(ViewDrawing, TheClipRectIsThePartInsideEveryOwner) {
  ViewFixture f;
  auto* v = new TLetterView(TRect(7, 3, 14, 9), 'a');  // the group is 10 x 5
  f.group->insert(v);
  EXPECT_EQ(v->getClipRect(), TRect(0, 0, 3, 2));
  f.group->moveTo(-1, 1);  // the group now starts left of the screen
  EXPECT_EQ(f.group->getClipRect(), TRect(1, 0, 10, 5));
}

TEST(ViewDrawing, HiddenViewsAndViewsOutsideAProgramDrawNothing) {
  ViewFixture f;
  auto* v = new TLetterView(TRect(0, 0, 3, 1), 'h');
  f.group->insert(v);
  v->hide();
  // Clears the count so that only draws made after hide() are seen.
  v->draws = 0;
  f.show();
  EXPECT_EQ(f.row(1), "                    ");
  EXPECT_EQ(v->draws, 0);
  // Without an owner there is no screen to reach, so drawView() must return before it calls
  // draw().
  TLetterView loose(TRect(0, 0, 3, 1), 'x');
  loose.drawView();
  EXPECT_EQ(loose.draws, 0);
}

// Palettes are resolved up the owner chain; the program's holds attributes.
class TPalView : public TView {
 public:
  explicit TPalView(const TRect& r) : TView(r) {}
  TPalette getPalette() const override {
    static const uint8_t p[2] = {2, 3};
    return TPalette(p);
  }
};
class TPalGroup : public TGroup {
 public:
  explicit TPalGroup(const TRect& r) : TGroup(r) {}
  TPalette getPalette() const override {
    static const uint8_t p[3] = {9, 1, 0};
    return TPalette(p);
  }
};

// Index n takes entry n - 1 of a palette, and the result is the index into the owner's palette. An
// index of 0 or one past the end gives errorAttr at whichever level it occurs.
TEST(ViewPalette, ColoursMapThroughEveryOwnerToTheProgramPalette) {
  AppFixture f;
  auto* g = new TPalGroup(TRect(0, 0, 10, 5));
  auto* v = new TPalView(TRect(0, 0, 2, 1));
  g->insert(v);
  f.app.insert(g);
  EXPECT_EQ(v->mapColor(1), cpAppColor[1 - 1]);  // 1 -> 2 -> 1 -> desktop colour
  EXPECT_EQ(v->mapColor(2), TView::errorAttr);  // 2 -> 3 -> 0: no colour
  EXPECT_EQ(v->mapColor(3), TView::errorAttr);  // beyond the view's palette
  EXPECT_EQ(v->mapColor(0), TView::errorAttr);
  EXPECT_EQ(g->mapColor(1), cpAppColor[9 - 1]);
  // The low byte gives the normal colour, 1 -> 9, and the high byte the highlight, 2 -> 1.
  const TAttrPair pair = g->getColor(0x0201);
  EXPECT_EQ(pair.normal, cpAppColor[9 - 1]);
  EXPECT_EQ(pair.highlight, cpAppColor[1 - 1]);
}

// The position adds up the offsets of group, view and cursor: (2 + 1 + 3, 1 + 1 + 1) = (6, 3).
TEST(ViewCursor, TheFocusedViewPlacesTheCursorUnlessCovered) {
  ViewFixture f;
  auto* v = new TLetterView(TRect(1, 1, 8, 3), 'c');
  v->options |= ofSelectable;
  f.group->insert(v);
  f.group->select();
  v->select();
  v->setCursor(3, 1);
  v->showCursor();
  f.app.flushScreen();
  EXPECT_EQ(f.screen.cursorShape, TCursorShape::underline);
  EXPECT_EQ(f.screen.cursorPos, (TPoint{2 + 1 + 3, 1 + 1 + 1}));
  v->blockCursor();
  f.app.flushScreen();
  EXPECT_EQ(f.screen.cursorShape, TCursorShape::block);
  // In group coordinates the cursor is at (4, 2), the first cell of this view. The new view isn't
  // selectable, so the focus stays where it was and the covering alone hides the cursor.
  f.group->insert(new TLetterView(TRect(4, 2, 6, 3), 'x'));  // over the cursor
  f.app.flushScreen();
  EXPECT_EQ(f.screen.cursorShape, TCursorShape::hidden);
}

// Two views with a two-byte record each.
class TRecordView : public TView {
 public:
  explicit TRecordView(const TRect& r) : TView(r) {}
  size_t dataSize() override { return 2; }
  void getData(void* rec) override { std::memcpy(rec, value, 2); }
  void setData(const void* rec) override { std::memcpy(value, rec, 2); }
  uint8_t value[2] = {0, 0};
};

// The records lie end to end without gaps: bytes 0..1 belong to first and 2..3 to second, while
// the plain view between them adds nothing. So in[3] lands in second->value[1], and
// second->value[0] comes back at out[2].
TEST(ViewData, AGroupRecordIsItsViewsRecordsInInsertionOrder) {
  TGroup g(TRect(0, 0, 10, 10));
  auto* first = new TRecordView(TRect(0, 0, 1, 1));
  auto* second = new TRecordView(TRect(0, 1, 1, 2));
  g.insert(first);
  g.insert(new TView(TRect(0, 2, 1, 3)));  // no record
  g.insert(second);
  ASSERT_EQ(g.dataSize(), 4u);
  const uint8_t in[4] = {1, 2, 3, 4};
  g.setData(in);
  EXPECT_EQ(first->value[0], 1);
  EXPECT_EQ(second->value[1], 4);
  second->value[0] = 9;
  uint8_t out[4] = {};
  g.getData(out);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[2], 9);
}

struct GrowCase {
  uint8_t growMode;
  TRect expected;
};

class ViewGrowMode : public testing::TestWithParam<GrowCase> {};

// The owner grows from 40 x 20 to 60 x 30; an edge whose flag is set moves by 20 or 10, and the
// others stay.
TEST_P(ViewGrowMode, EdgesFollowTheOwnersLowerRightCorner) {
  TGroup g(TRect(0, 0, 40, 20));
  auto* v = new TView(TRect(10, 5, 20, 10));
  v->growMode = GetParam().growMode;
  g.insert(v);
  g.changeBounds(TRect(0, 0, 60, 30));  // +20, +10
  EXPECT_EQ(v->getBounds(), GetParam().expected);
}

// With gfGrowAll both corners move and the size stays 10 x 5. gfGrowRel scales the edges with the
// owner instead: x 10 -> 10 * 60 / 40 = 15, y 5 -> 7.5, rounded to 8.
INSTANTIATE_TEST_SUITE_P(Modes, ViewGrowMode,
                         testing::Values(GrowCase{0, TRect(10, 5, 20, 10)}, GrowCase{gfGrowHiX, TRect(10, 5, 40, 10)},
                                         GrowCase{gfGrowHiX | gfGrowHiY, TRect(10, 5, 40, 20)},
                                         GrowCase{gfGrowAll, TRect(30, 15, 40, 20)},
                                         GrowCase{gfGrowLoY | gfGrowHiY | gfGrowHiX, TRect(10, 15, 40, 20)},
                                         GrowCase{gfGrowAll | gfGrowRel, TRect(15, 8, 30, 15)}));

TEST(ViewFocus, SelectingMovesFocusAndTellsTheOwner) {
  ViewFixture f;
  auto* a = new TLetterView(TRect(0, 0, 1, 1), 'a');
  auto* b = new TLetterView(TRect(1, 0, 2, 1), 'b');
  a->options |= ofSelectable;
  b->options |= ofSelectable;
  f.group->insert(a);
  f.group->insert(b);
  // The group itself has to be selected first, or its views could be selected but not focused.
  f.group->select();
  a->select();
  EXPECT_TRUE(a->getState(sfSelected | sfFocused));
  b->select();
  EXPECT_FALSE(a->getState(sfFocused));
  EXPECT_FALSE(a->getState(sfSelected));
  EXPECT_TRUE(b->getState(sfFocused));
  EXPECT_EQ(f.group->current, b);
}

TEST(ViewFocus, AClickSelectsASelectableView) {
  ViewFixture f;
  auto* a = new TLetterView(TRect(0, 0, 3, 1), 'a');
  auto* b = new TLetterView(TRect(0, 2, 3, 3), 'b');
  a->options |= ofSelectable;
  b->options |= ofSelectable;
  f.group->insert(a);
  f.group->insert(b);
  f.group->select();
  a->select();
  // The click is at (1, 2) inside the group, which lies in b and outside a.
  f.screen.pushClick({3, 3});  // group at (2,1): b's row
  f.pump();
  EXPECT_EQ(f.group->current, b);
  EXPECT_TRUE(b->getState(sfFocused));
}

TEST(ViewCommands, DisablingACommandIsSeenByEveryView) {
  AppFixture f;
  // The command set and this flag are static and outlive a test, so the flag is cleared first and
  // command 200 is enabled again at the end.
  TView::commandSetChanged = false;
  TView::disableCommand(200);
  EXPECT_FALSE(TView::commandEnabled(200));
  EXPECT_TRUE(TView::commandSetChanged);
  TView::enableCommand(200);
  EXPECT_TRUE(TView::commandEnabled(200));
}

}  // namespace
}  // namespace tv
