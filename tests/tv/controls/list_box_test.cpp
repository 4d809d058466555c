// List viewer, list box and sorted list box: the keys, the mouse, the
// scroll bar, type-ahead search, the data record and the stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "test_app.h"
#include "tv/dialog.h"
#include "tv/register_controls.h"
#include "tv/scroll_bar.h"
#include "tv/sorted_list_box.h"

namespace tv::test {
namespace {

// Zero-padding keeps every label seven characters wide up to "item 99", so the tests can compare
// drawn rows column by column.
std::vector<std::string> numbered(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) {
    char b[16];
    std::snprintf(b, sizeof b, "item %02d", i);
    v.emplace_back(b);
  }
  return v;
}

// Call make() before key() or type(): both send through the dialog pointer, which is null until
// then. Inserted views belong to the desktop's tree, so the raw pointers here only observe.
class ListBoxTest : public ::testing::Test {
 protected:
  // The app keeps references to the screen and the clock, so both are declared before it: built
  // first and destroyed last.
  TMemoryScreen screen{80, 25};
  TManualClock clock;
  TTestApp app{screen, clock};

  // A dialog at (10, 2) of the desktop with a 5-row list (one column or
  // two) at (2, 2) and its scroll bar, inserted but not run.
  template <class Box = TListBox>
  Box* make(std::vector<std::string> items, int cols = 1) {
    // The desktop starts at screen row 1, so the list covers screen columns 12 to 41 and rows 5 to
    // 9 (1 + 2 + 2), and the scroll bar stands in column 42. The mouse positions and the 12 in
    // listRow() come from these numbers.
    dialog = new TDialog(TRect(10, 2, 50, 12), "List");
    bar = new TScrollBar(TRect(32, 2, 33, 7));
    dialog->insert(bar);
    auto* box = new Box(TRect(2, 2, 32, 7), cols, bar);
    dialog->insert(box);
    box->newList(std::move(items));
    TProgram::deskTop->insert(dialog);
    box->select();
    return box;
  }
  // Hands the key straight to the dialog instead of the screen's input queue, so its effect can be
  // checked without a pump().
  void key(TKeyCode k) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = k;
    dialog->handleEvent(e);
  }
  void type(const std::string& text) {
    // The cast through uint8_t stops a char above 127 from being sign-extended into a different
    // key code.
    for (char c : text) key(c == '\b' ? TKeyCode(kbBack) : TKeyCode(uint8_t(c)));
  }
  // The list's columns of screen row y, as the character set has them.
  std::string listRow(int y, int width) { return screen.rawRow(y).substr(12, size_t(width)); }

  TDialog* dialog = nullptr;
  TScrollBar* bar = nullptr;
};

struct KeyCase {
  const char* name;
  int startFocus;
  std::vector<TKeyCode> keys;
  int focused;
  int topItem;
};

class ListBoxKeys : public ListBoxTest, public ::testing::WithParamInterface<KeyCase> {};

// The last two checks state the rule behind the table: whatever the keys did, the focus lies
// within the five visible rows starting at topItem.
TEST_P(ListBoxKeys, MoveTheFocusAndKeepItInSight) {
  const KeyCase& c = GetParam();
  TListBox* box = make(numbered(30));
  box->focusItem(c.startFocus);
  for (TKeyCode k : c.keys) key(k);
  EXPECT_EQ(box->focused, c.focused);
  EXPECT_EQ(box->topItem, c.topItem);
  EXPECT_EQ(bar->value, c.focused) << "the scroll bar follows the focus";
  EXPECT_GE(box->focused, box->topItem);
  EXPECT_LT(box->focused, box->topItem + 5);
}

// The scroll is the least that shows the focus: starting at item 12 puts rows 8 to 12 in view, so
// Home goes to 8, and PgUp goes to 12 - 5 = 7 and pulls topItem up with it. PgDn from 0 reaches 5
// and moves the top by one row only. Moves past either end are clamped, as with PgUp from 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxKeys,
    ::testing::Values(KeyCase{"DownMovesOne", 0, {kbDown, kbDown}, 2, 0},
                      KeyCase{"DownPastThePageScrollsOneRow", 0, {kbDown, kbDown, kbDown, kbDown, kbDown}, 5, 1},
                      KeyCase{"UpStopsAtTheFirst", 1, {kbUp, kbUp, kbUp}, 0, 0},
                      KeyCase{"DownStopsAtTheLast", 29, {kbDown}, 29, 25}, KeyCase{"PgDnMovesAPage", 0, {kbPgDn}, 5, 1},
                      KeyCase{"PgUpMovesAPage", 12, {kbPgUp}, 7, 7}, KeyCase{"PgUpStopsAtTheFirst", 3, {kbPgUp}, 0, 0},
                      KeyCase{"HomeGoesToTheTopOfThePage", 12, {kbHome}, 8, 8},
                      KeyCase{"EndGoesToTheBottomOfThePage", 0, {kbEnd}, 4, 0},
                      KeyCase{"CtrlPgDnGoesToTheLast", 0, {kbCtrlPgDn}, 29, 25},
                      KeyCase{"CtrlPgUpGoesToTheFirst", 20, {kbCtrlPgUp}, 0, 0},
                      KeyCase{"LeftAndRightDoNothingInOneColumn", 3, {kbLeft, kbRight}, 3, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// With five rows a column holds five items, so Right adds 5. Items 0 to 9 are visible at first;
// reaching 10 scrolls by a full column to topItem 5, where one row would have shifted items
// between the columns.
TEST_F(ListBoxTest, TwoColumnsMoveByAColumnAndDrawADivider) {
  TListBox* box = make(numbered(30), 2);
  key(kbRight);
  EXPECT_EQ(box->focused, 5);
  key(kbRight);
  EXPECT_EQ(box->focused, 10);
  EXPECT_EQ(box->topItem, 5) << "a whole column further";
  key(kbLeft);
  key(kbLeft);
  EXPECT_EQ(box->focused, 0);
  EXPECT_EQ(box->topItem, 0);
  app.redraw();
  app.flushScreen();
  // Each column is 15 cells wide and the divider takes the last cell of the first one: a blank,
  // seven letters, six blanks, then the line at offset 14.
  EXPECT_EQ(listRow(5, 30), " item 00      \xB3 item 05       ");
}

TEST_F(ListBoxTest, DrawsTheFocusedItemInItsColourAndEmptyListsSayso) {
  TListBox* box = make(numbered(3));
  key(kbDown);
  app.redraw();
  app.flushScreen();
  EXPECT_EQ(listRow(5, 10), " item 00  ");
  EXPECT_EQ(listRow(6, 10), " item 01  ");
  EXPECT_NE(screen.attrAt(13, 6), screen.attrAt(13, 5)) << "focused colour";
  box->newList({});
  // There is no app.redraw() before this flush, so newList() itself has to repaint the list.
  app.flushScreen();
  EXPECT_EQ(listRow(5, 10), " <empty>  ");
  key(kbDown);  // nothing to move to, no crash
  EXPECT_EQ(box->focused, 0);
}

// Follows one focus through four kinds of mouse input, so each expected value builds on the one
// before: 2 from the click, 5 after one wheel step of three items, 6 after the scroll bar's arrow.
TEST_F(ListBoxTest, MouseClickFocusesDoubleClickSelectsWheelScrolls) {
  TListBox* box = make(numbered(30));
  TView* selected = nullptr;
  struct Watcher : TView {
    // The view has no area and is there only to listen; without evBroadcast in its mask the dialog
    // would not pass the selection message on to it.
    explicit Watcher(TView** s) : TView(TRect(0, 0, 0, 0)), seen(s) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& e) override {
      if (e.what == evBroadcast && e.message.command == cmListItemSelected)
        *seen = static_cast<TView*>(e.message.infoPtr);
    }
    TView** seen;
  };
  dialog->insert(new Watcher(&selected));
  app.redraw();
  screen.pushClick({14, 7});  // third row
  app.pump();
  EXPECT_EQ(box->focused, 2);
  EXPECT_EQ(selected, nullptr);
  screen.pushMouse(evMouseDown, {14, 7}, mbLeftButton, meDoubleClick);
  screen.pushMouse(evMouseUp, {14, 7}, 0);
  app.pump();
  EXPECT_EQ(selected, box) << "double click selects";
  TEvent wheel;
  wheel.what = evMouseWheel;
  wheel.mouse.where = {14, 7};
  wheel.mouse.wheel = 1;
  screen.push(wheel);
  app.pump();
  EXPECT_EQ(box->focused, 5);
  // The scroll bar's arrow moves the focus too.
  screen.pushClick({42, 9});
  app.pump();
  EXPECT_EQ(box->focused, 6);
}

// The record carries a pointer to the items and not the items themselves. What getData() returns
// points at the box's own list, so it must not outlive the box.
TEST_F(ListBoxTest, DataRecordGivesTheItemsAndTheSelection) {
  TListBox* box = make(numbered(3));
  const std::vector<std::string> other{"a", "b", "c", "d"};
  TListBoxRec rec{&other, 2};
  box->setData(&rec);
  EXPECT_EQ(box->list(), other);
  EXPECT_EQ(box->focused, 2);
  TListBoxRec out;
  box->getData(&out);
  EXPECT_EQ(out.items, &box->list());
  EXPECT_EQ(out.selection, 2);
}

struct SearchCase {
  const char* name;
  std::string typed;
  std::string focusedText;
  std::string search;
};

class SortedSearch : public ListBoxTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SortedSearch, TypedLettersFindTheFirstMatchIgnoringCase) {
  auto* box = make<TSortedListBox>({"delta", "Alpha", "charlie", "BRAVO", "alpaca", "echo"});
  // The order ignores case, which puts "alpaca" before "Alpha" by their fourth letters. It is
  // asserted first because the searches below depend on which match comes first.
  ASSERT_EQ(box->list(), (std::vector<std::string>{"alpaca", "Alpha", "BRAVO", "charlie", "delta", "echo"}));
  type(GetParam().typed);
  EXPECT_EQ(box->list()[size_t(box->focused)], GetParam().focusedText);
  EXPECT_EQ(box->searchText(), GetParam().search);
}

// Typing "alph" stays on "alpaca" for three letters and moves to "Alpha" with the "h". A letter
// that would leave no match is not added, so "bx" keeps the search at "b"; the search text keeps
// the case as typed.
INSTANTIATE_TEST_SUITE_P(Typing, SortedSearch,
                         ::testing::Values(SearchCase{"OneLetter", "c", "charlie", "c"},
                                           SearchCase{"UpperCaseFindsLower", "CH", "charlie", "CH"},
                                           SearchCase{"LongerPrefixMovesOn", "alph", "Alpha", "alph"},
                                           SearchCase{"UnmatchedLetterIsSwallowed", "bx", "BRAVO", "b"},
                                           SearchCase{"NoMatchAtAllStaysPut", "z", "alpaca", ""},
                                           SearchCase{"BackspaceTakesOneBack", "ch\b", "charlie", "c"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ListBoxTest, SortedSearchStartsAfreshAfterAMoveAndKeepsLettersFromButtons) {
  auto* box = make<TSortedListBox>({"alpha", "bravo", "charlie"});
  type("b");
  EXPECT_EQ(box->focused, 1);
  key(kbDown);
  EXPECT_EQ(box->searchText(), "");
  // Had the "b" survived the move, the search would now be "ba", match nothing and leave the focus
  // on "charlie".
  type("a");
  EXPECT_EQ(box->focused, 0);
  type("q");  // no item, and no button takes it either
  EXPECT_EQ(box->focused, 0);
}

TEST_F(ListBoxTest, ListBoxComesBackFromAStream) {
  // The reader creates objects by their registered types, so both registrations must come before
  // readObject().
  TStreamableTypes::registerFramework();
  registerControls();
  TListBox* box = make(numbered(12));
  box->focusItem(7);
  TMemoryOutStream out;
  out.writeObject(dialog);
  TMemoryInStream in(out.data());
  TStreamable* obj = in.readObject();
  ASSERT_TRUE(in.good());
  auto* d = dynamic_cast<TDialog*>(obj);
  ASSERT_NE(d, nullptr);
  TListBox* back = nullptr;
  TScrollBar* backBar = nullptr;
  for (TView* v : d->views()) {
    if (auto* l = dynamic_cast<TListBox*>(v)) back = l;
    if (auto* s = dynamic_cast<TScrollBar*>(v)) backBar = s;
  }
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->list(), box->list());
  EXPECT_EQ(back->focused, 7);
  EXPECT_EQ(back->topItem, box->topItem);
  // The link must lead to the scroll bar that was read along with the list, not to the one in the
  // original dialog.
  EXPECT_EQ(back->vScrollBar, backBar);
  // A damaged stream (cut short) gives the error state, no crash.
  for (size_t cut = 1; cut < out.data().size(); cut += 7) {
    TMemoryInStream shortIn(out.data().substr(0, cut));
    // A failed read may give null, which delete accepts.
    delete shortIn.readObject();
    EXPECT_FALSE(shortIn.good()) << cut;
  }
  // The copy was never inserted into the desktop, so nothing else frees it.
  delete d;
}

}  // namespace
}  // namespace tv::test
