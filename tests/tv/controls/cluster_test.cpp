// Check boxes and radio buttons: drawing, toggling by keys, letters and
// mouse, the 16-bit value as data record.
#include <gtest/gtest.h>

#include "test_app.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"

namespace tv::test {
namespace {

// Drives check boxes and radio buttons inside a modal dialog, and a few on their own. runWith
// passes a 16-bit value in as the data record and returns it as the dialog left it. Keys and
// clicks have to be pushed first, because the call returns only once the dialog has ended. When
// input runs out the app calls onStarved, where the drawing test copies the screen; a starved
// count of 0 shows that the pushed keys closed the dialog.
class ClusterTest : public ::testing::Test {
 protected:
  TMemoryScreen screen{80, 25};
  TManualClock clock;
  TTestApp app{screen, clock};

  // The enable/disable dialog's check boxes at (5, 2) of a dialog at (2, 0).
  TDialog* dialogWith(TCluster* c) {
    auto* d = new TDialog(TRect(2, 0, 78, 23), "Select Enable/Disable");
    d->insert(c);
    d->insert(new TButton(TRect(43, 2, 53, 4), "~O~K", cmOK, bfDefault));
    // Gives the cluster the focus, so plain letters and Space reach it and not the button.
    c->select();
    return d;
  }
  TCheckBoxes* boxes() {
    return new TCheckBoxes(TRect(5, 2, 40, 5), {"Load   ~H~ex file", "Enable ~I~nput file", "Enable ~O~utput file"});
  }
  uint16_t runWith(TCluster* c, uint16_t start) {
    uint16_t v = start;
    app.executeDialog(dialogWith(c), &v);
    return v;
  }
};

TEST_F(ClusterTest, DrawsMarksAndTexts) {
  std::vector<std::string> rows;
  TScreenBuffer shown;
  app.onStarved = [&] {
    // Keeps the first picture only, should input starve more than once.
    if (!rows.empty()) return;
    for (int y = 0; y < 6; ++y) rows.push_back(screen.rowText(y));
    shown = screen.shown();
  };
  // 0x0005 has bits 0 and 2 set, so the first and third items show [X] and the second is blank.
  runWith(boxes(), 0x0005);
  ASSERT_EQ(rows.size(), 6u);
  // Desktop row 2 is screen row 3; the dialog starts at column 2.
  EXPECT_EQ(rows[3].substr(rows[3].find("[X]") - 1, 22), " [X] Load   Hex file  ");
  EXPECT_NE(rows[4].find(" [ ] Enable Input file"), std::string::npos) << rows[4];
  EXPECT_NE(rows[5].find(" [X] Enable Output file"), std::string::npos) << rows[5];
  EXPECT_EQ(shown.at(7, 3).attr, 0x30) << "cluster normal";
  EXPECT_EQ(shown.at(12, 3).attr, 0x3F) << "selected item text of the focused cluster";
  // Column 19 is 7 for the cluster's left edge, 5 for " [X] " and 7 for "Load" with its three
  // spaces.
  EXPECT_EQ(shown.at(19, 3).attr, 0x3E) << "its shortcut letter";
  EXPECT_EQ(shown.at(19, 4).attr, 0x3E) << "shortcut of another item";
}

struct ToggleCase {
  const char* name;
  uint16_t start;
  std::vector<TKeyCode> keys;
  uint16_t end;
};

class ClusterToggles : public ClusterTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ClusterToggles, GiveTheValue) {
  for (TKeyCode k : GetParam().keys) screen.pushKey(k);
  // Enter presses the default OK button, which ends the dialog and hands the value back.
  screen.pushKey(kbEnter);
  EXPECT_EQ(runWith(boxes(), GetParam().start), GetParam().end);
  EXPECT_EQ(app.starved, 0);
}

// Item n is bit n. DownThenSpace clears bit 1 of 7 and leaves 5; UpWraps goes from item 0 to item
// 2 and sets 4. The 0x00FF case shows that bits without an item survive the round trip.
INSTANTIATE_TEST_SUITE_P(Keys, ClusterToggles,
                         ::testing::Values(ToggleCase{"StartValueComesBackUnchanged", 0x00FF, {}, 0x00FF},
                                           ToggleCase{"SpaceTogglesSelected", 0x0000, {kbSpace}, 0x0001},
                                           ToggleCase{"DownThenSpace", 0x0007, {kbDown, kbSpace}, 0x0005},
                                           ToggleCase{"UpWraps", 0x0000, {kbUp, kbSpace}, 0x0004},
                                           ToggleCase{"PlainLetterWhileFocused", 0x0000, {'i', 'o'}, 0x0006},
                                           ToggleCase{"AltLetter", 0x0007, {kbAltH}, 0x0006},
                                           ToggleCase{"TwiceBack", 0x0000, {kbSpace, kbSpace}, 0x0000}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(ClusterTest, ClickTogglesTheItemUnderTheMouse) {
  // Item 1 ("Enable Input file") on desktop row 3 + 1, dialog column 2 + 5.
  screen.pushClick({2 + 5 + 8, 1 + 0 + 3});
  screen.pushKey(kbEnter);
  EXPECT_EQ(runWith(boxes(), 0x0000), 0x0002);
}

TEST_F(ClusterTest, RadioButtonsHoldOneValue) {
  auto* radio = new TRadioButtons(TRect(5, 2, 30, 5), {"~A~lpha", "~B~eta", "~G~amma"});
  screen.pushKey(kbDown);
  screen.pushKey(kbDown);
  screen.pushKey(kbEnter);
  // A radio value is the index of the chosen item, not a mask: two Downs give 2, and no Space is
  // needed.
  EXPECT_EQ(runWith(radio, 0), 2);
  auto* again = new TRadioButtons(TRect(5, 2, 30, 5), {"~A~lpha", "~B~eta", "~G~amma"});
  screen.pushKey(kbAltB);
  screen.pushKey(kbEnter);
  EXPECT_EQ(runWith(again, 2), 1);
}

TEST(Cluster, ItemsFlowIntoColumns) {
  // Two rows hold two items, so the third starts a second column at row 0.
  TCheckBoxes c(TRect(0, 0, 60, 2), {"~1~ one", "~2~ two", "~3~ three"});
  EXPECT_EQ(c.itemPos(0), (TPoint{0, 0}));
  EXPECT_EQ(c.itemPos(1), (TPoint{0, 1}));
  EXPECT_EQ(c.itemPos(2).y, 0);
  EXPECT_GT(c.itemPos(2).x, 0);
  EXPECT_EQ(c.findSel(c.itemPos(2) + TPoint{6, 0}), 2);
  // The second column has no item in row 1, so the point belongs to none.
  EXPECT_EQ(c.findSel({59, 1}), -1);
}

TEST(Cluster, StreamRoundTripAndDamage) {
  TCheckBoxes c(TRect(0, 0, 30, 2), {"~A~", "~B~"});
  c.value = 2;
  TMemoryOutStream out;
  c.write(out);
  TCheckBoxes back(streamableInit);
  TMemoryInStream in(out.data());
  back.read(in);
  EXPECT_EQ(back.value, 2u);
  EXPECT_EQ(back.strings, c.strings);
  // Tries every shorter prefix, from empty to one byte short; each must leave the stream failed,
  // so no part of the record may be missing unnoticed.
  for (size_t cut = 0; cut < out.data().size(); ++cut) {
    TCheckBoxes part(streamableInit);
    TMemoryInStream pin(out.data().substr(0, cut));
    part.read(pin);
    EXPECT_FALSE(pin.good()) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace tv::test
