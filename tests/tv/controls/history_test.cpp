// History lists and the history icon beside an input line: bounded, most
// recent first, no duplicates; recorded when the dialog is accepted, not
// when it is cancelled; recalled through the history window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_app.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/history.h"
#include "tv/history_list.h"
#include "tv/input_line.h"
#include "tv/register_controls.h"

namespace tv::test {
namespace {

// Checks the history lists directly, then through a dialog whose input line has a history icon
// beside it. The dialog tests queue keys or mouse events on a memory screen, let the app execute
// the dialog until a command closes it, and then compare the lists, the data record or the screen
// rows. The helper here reads a list by count and index, so its result runs from the newest entry
// to the oldest. The lists outlive the dialogs, which is why they are cleared around the tests.
std::vector<std::string> entries(uint8_t id) {
  std::vector<std::string> v;
  for (int i = 0; i < historyCount(id); ++i) v.emplace_back(historyStr(id, i));
  return v;
}

// "n" and the number, built in steps (GCC 12 release builds warn about
// a literal plus a temporary string).
std::string nth(int i) {
  std::string s = "n";
  s += std::to_string(i);
  return s;
}

TEST(HistoryList, MostRecentFirstWithoutDuplicatesAndBounded) {
  clearHistory();
  historyAdd(7, "one");
  historyAdd(7, "two");
  historyAdd(7, "");
  historyAdd(8, "elsewhere");
  EXPECT_EQ(entries(7), (std::vector<std::string>{"two", "one"})) << "empty texts are not kept";
  historyAdd(7, "one");
  EXPECT_EQ(entries(7), (std::vector<std::string>{"one", "two"})) << "a repeat moves to the front";
  // The texts run from n0 to n(max + 4), five more than fit. The last index is max - 1, so it
  // holds n(max + 4 - (max - 1)) = n5; "one", "two" and n0 to n4 have dropped out.
  for (int i = 0; i < kHistoryMaxEntries + 5; ++i) historyAdd(7, nth(i));
  ASSERT_EQ(historyCount(7), kHistoryMaxEntries);
  EXPECT_EQ(historyStr(7, 0), nth(kHistoryMaxEntries + 4));
  EXPECT_EQ(historyStr(7, kHistoryMaxEntries - 1), "n5") << "the oldest went";
  EXPECT_EQ(historyStr(7, kHistoryMaxEntries), "");
  EXPECT_EQ(historyStr(7, -1), "");
  // Overflowing list 7 must not push anything out of list 8: the bound applies to one id, not to
  // the store as a whole.
  EXPECT_EQ(entries(8), (std::vector<std::string>{"elsewhere"}));
  historyAdd(9, std::string(kHistoryMaxLength + 100, 'x'));
  EXPECT_EQ(historyStr(9, 0).size(), kHistoryMaxLength);
  clearHistory();
}

// The lists are shared by the whole process, so entries left by one test would change the counts
// and order seen in the next. Clearing on both sides keeps the tests independent of their order.
class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { clearHistory(); }
  void TearDown() override { clearHistory(); }
  TMemoryScreen screen{80, 25};
  TManualClock clock;
  TTestApp app{screen, clock};

  // A name line with its history icon (id 5), OK, Cancel and a third
  // accepting button, run with the keys; answers the closing command.
  uint16_t run(const std::vector<TKeyCode>& keys, std::string* text = nullptr) {
    auto* d = new TDialog(TRect(5, 2, 60, 14), "Name");
    line = new TInputLine(TRect(3, 2, 30, 3), 40);
    d->insert(line);
    d->insert(new THistory(TRect(30, 2, 33, 3), line, 5));
    d->insert(new TButton(TRect(3, 9, 13, 11), "~O~K", cmOK, bfDefault));
    d->insert(new TButton(TRect(15, 9, 25, 11), "Cancel", cmCancel, bfNormal));
    d->insert(new TButton(TRect(27, 9, 37, 11), "~Y~es", cmYes, bfNormal));
    // The queued keys go to the focused view, so the line has to hold the focus before the first
    // one is read.
    line->select();
    for (TKeyCode k : keys) screen.pushKey(k);
    // The record is as long as the size given to the line, 40 bytes with the terminator; the two
    // numbers have to change together.
    char rec[40] = {};
    const uint16_t c = app.executeDialog(d, rec);
    if (text) *text = rec;
    return c;
  }
  // Puts only the character in the key code and leaves the scan half zero. The cast to uint8_t
  // keeps a negative char from filling the upper byte with ones.
  static std::vector<TKeyCode> typed(const std::string& s) {
    std::vector<TKeyCode> v;
    for (char ch : s) v.push_back(TKeyCode(uint8_t(ch)));
    return v;
  }
  static std::vector<TKeyCode> operator_plus(std::vector<TKeyCode> a, const std::vector<TKeyCode>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  TInputLine* line = nullptr;
};

TEST_F(HistoryTest, AcceptingRecordsCancelDoesNot) {
  EXPECT_EQ(run(operator_plus(typed("first"), {kbEnter})), cmOK);
  EXPECT_EQ(run(operator_plus(typed("dropped"), {kbEsc})), cmCancel);
  // Two Tabs lead from the line over OK to Cancel, so the icon, inserted between the line and OK,
  // takes no focus. Another focusable view in between would make Space press the wrong button.
  EXPECT_EQ(run(operator_plus(typed("dropped too"), {kbTab, kbTab, kbSpace})), cmCancel)
      << "the Cancel button, pressed";
  EXPECT_EQ(run(operator_plus(typed("second"), {kbAltY})), cmYes);
  EXPECT_EQ(entries(5), (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(app.starved, 0);
}

TEST_F(HistoryTest, DownOpensTheWindowAndEnterRecallsAnEntry) {
  historyAdd(5, "oldest");
  historyAdd(5, "middle");
  historyAdd(5, "newest");
  std::vector<std::string> window;
  // Appends 25 rows whenever the input runs out. The first run never runs out, so rows 0 to 24
  // come from the second run with the list open, and window[5] is screen row 5.
  app.onStarved = [&] {
    for (int y = 0; y < 25; ++y) window.push_back(screen.rowText(y));
  };
  // Down opens the list on the newest entry; Down again, Enter takes it.
  std::string text;
  EXPECT_EQ(run({kbDown, kbDown, kbEnter, kbEnter}, &text), cmOK);
  EXPECT_EQ(text, "middle");
  // Accepting the dialog records the recalled text again, which moves "middle" from second place
  // to the front.
  EXPECT_EQ(entries(5), (std::vector<std::string>{"middle", "newest", "oldest"}));
  // Esc in the list leaves the line alone; the snapshot shows the list.
  EXPECT_EQ(run(operator_plus(typed("kept"), {kbDown}), &text), cmCancel);
  ASSERT_GE(window.size(), 8u);
  EXPECT_NE(window[5].find("middle"), std::string::npos) << window[5];
  EXPECT_NE(window[6].find("newest"), std::string::npos) << window[6];
  EXPECT_EQ(app.starved, 2) << "starved in the list, Esc; starved in the dialog, Esc";
}

TEST_F(HistoryTest, AnEmptyHistoryLeavesTheLineAlone) {
  std::string text;
  // With nothing to recall, the typed text must survive Down. The second Enter is a spare, so the
  // dialog would still be accepted if the first one were spent on a list.
  EXPECT_EQ(run(operator_plus(typed("typed"), {kbDown, kbEnter, kbEnter}), &text), cmOK);
  EXPECT_EQ(text, "typed");
}

TEST_F(HistoryTest, ClickOnTheIconOpensAndDoubleClickPicks) {
  historyAdd(5, "alpha");
  // Added last, so "beta" takes the first row and "alpha" the second, the one clicked below.
  historyAdd(5, "beta");
  auto* d = new TDialog(TRect(5, 2, 60, 14), "Name");
  line = new TInputLine(TRect(3, 2, 30, 3), 40);
  d->insert(line);
  d->insert(new THistory(TRect(30, 2, 33, 3), line, 5));
  d->insert(new TButton(TRect(3, 9, 13, 11), "~O~K", cmOK, bfDefault));
  line->select();
  // Icon at desktop (35, 4) = screen (36, 5); the list's second row at screen y 6.
  screen.pushClick({36, 5});
  screen.pushMouse(evMouseDown, {12, 6}, mbLeftButton);
  screen.pushMouse(evMouseUp, {12, 6}, 0);
  screen.pushMouse(evMouseDown, {12, 6}, mbLeftButton, meDoubleClick);
  screen.pushMouse(evMouseUp, {12, 6}, 0);
  screen.pushKey(kbEnter);
  char rec[40] = {};
  EXPECT_EQ(app.executeDialog(d, rec), cmOK);
  EXPECT_STREQ(rec, "alpha");
  EXPECT_EQ(app.starved, 0);
}

TEST_F(HistoryTest, HistoryIconComesBackFromAStreamLinkedToItsLine) {
  // The types have to be registered before readObject can create the dialog and its views from the
  // stream.
  TStreamableTypes::registerFramework();
  registerControls();
  auto* d = new TDialog(TRect(5, 2, 60, 14), "Name");
  line = new TInputLine(TRect(3, 2, 30, 3), 40);
  d->insert(line);
  d->insert(new THistory(TRect(30, 2, 33, 3), line, 42));
  TMemoryOutStream out;
  out.writeObject(d);
  TMemoryInStream in(out.data());
  auto* back = dynamic_cast<TDialog*>(in.readObject());
  ASSERT_TRUE(in.good());
  ASSERT_NE(back, nullptr);
  THistory* h = nullptr;
  for (TView* v : back->views())
    if (auto* x = dynamic_cast<THistory*>(v)) h = x;
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->historyId, 42);
  TEvent e;
  e.what = evBroadcast;
  e.message.command = cmRecordHistory;
  // The restored line must be at index 1; at another position the cast would give null. Its text
  // differs from the original's empty one, so the entry recorded under 42 proves that the icon is
  // linked to the restored line.
  dynamic_cast<TInputLine*>(back->views()[1])->setText("streamed");
  back->handleEvent(e);
  EXPECT_EQ(entries(42), (std::vector<std::string>{"streamed"}));
  // Neither dialog was executed, so the test itself has to delete both.
  delete back;
  delete d;
}

}  // namespace
}  // namespace tv::test
