// Dialogs and their buttons, labels and static text; message boxes.
#include <gtest/gtest.h>

#include <cstring>

#include "test_app.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/register_controls.h"
#include "tv/static_text.h"

namespace tv::test {
namespace {

// Feeds scripted keys and mouse events to dialogs and message boxes, then checks the command that
// ended them, the data record and the cells drawn. Events are pushed before the dialog is run,
// since that call returns only when the dialog ends. Once they run out, the app counts it in
// starved and sends an Esc, after calling onStarved, where tests copy the screen while the dialog
// is still up. setPcDialog also leaves pointers to its views in the fixture, and they hold only as
// long as that dialog lives. The stream tests write views to memory and read them back.
class DialogTest : public ::testing::Test {
 protected:
  TMemoryScreen screen{80, 25};
  TManualClock clock;
  TTestApp app{screen, clock};

  // A dialog like the program's Set PC dialog, at (15, 3) of the desktop:
  // input line first in tab order, then OK (default) and Cancel.
  TDialog* setPcDialog() {
    auto* d = new TDialog(TRect(15, 3, 60, 10), "Set PC");
    // The limit of 5 counts the terminating zero, so the field's data record is a char[5] holding
    // four characters.
    input = new TInputLine(TRect(9, 2, 17, 3), 5);
    d->insert(input);
    d->insert(new TLabel(TRect(1, 1, 35, 2), "Enter new ~P~C:", input));
    ok = new TButton(TRect(5, 4, 15, 6), "~O~K", cmOK, bfDefault);
    d->insert(ok);
    cancel = new TButton(TRect(20, 4, 30, 6), "~C~ancel", cmCancel, bfNormal);
    d->insert(cancel);
    // The input line takes the focus whatever was inserted after it; the key cases count their
    // Tabs from here.
    input->select();
    return d;
  }
  uint16_t run(TDialog* d, void* rec = nullptr) { return app.executeDialog(d, rec); }
  std::vector<std::string> snapshot;
  TScreenBuffer shown;
  // Each starved call replaces the picture, so the last one stays. Rows are kept as text for
  // searching, cells for checking a character or attribute at an exact column.
  void captureWhenStarved() {
    app.onStarved = [&] {
      snapshot.clear();
      for (int y = 0; y < screen.size().y; ++y) snapshot.push_back(screen.rowText(y));
      shown = screen.shown();
    };
  }

  TInputLine* input = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
};

struct EndCase {
  const char* name;
  std::vector<TKeyCode> keys;
  uint16_t command;
};

class DialogEnds : public DialogTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DialogEnds, WithTheRightCommand) {
  for (TKeyCode k : GetParam().keys) screen.pushKey(k);
  EXPECT_EQ(run(setPcDialog()), GetParam().command);
  EXPECT_EQ(app.starved, 0);
}

// Tab goes from the input line to OK, to Cancel and round again; the label is no stop. Two Tabs
// therefore reach Cancel, and a third returns to the input line, where Enter means OK again.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogEnds,
    ::testing::Values(EndCase{"EscCancels", {kbEsc}, cmCancel}, EndCase{"EnterPressesDefault", {kbEnter}, cmOK},
                      EndCase{"AltLetterPressesButton", {kbAltC}, cmCancel},
                      EndCase{"PlainLetterGoesToInputLineNotButton", {'c', kbEnter}, cmOK},
                      EndCase{"TabToCancelThenEnterPressesIt", {kbTab, kbTab, kbEnter}, cmCancel},
                      EndCase{"FocusedButtonTakesSpace", {kbTab, kbTab, kbSpace}, cmCancel},
                      EndCase{"PlainLetterWhenButtonFocused", {kbTab, 'c'}, cmCancel},
                      EndCase{"DefaultBackAfterFocusLeaves", {kbTab, kbTab, kbTab, kbEnter}, cmOK}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(DialogTest, ClickOnButtonPressesReleaseOutsideDoesNot) {
  // Cancel at (20..29, 4) of a dialog at (15, 3) of a desktop starting at row 1.
  screen.pushMouse(evMouseDown, {37, 8}, mbLeftButton);
  // Dragged four rows below the button before the release, so this press must give no command; the
  // full click that follows does.
  screen.pushMouse(evMouseMove, {37, 12}, mbLeftButton);
  screen.pushMouse(evMouseUp, {37, 12}, 0);
  screen.pushClick({37, 8});
  EXPECT_EQ(run(setPcDialog()), cmCancel);
  // The Esc of starved input would end the dialog with cmCancel as well, so only this count shows
  // that the click did it.
  EXPECT_EQ(app.starved, 0);
}

TEST_F(DialogTest, CloseBoxCancelsModalDialog) {
  screen.pushClick({15 + 3, 1 + 3});  // "[■]" on the top line
  EXPECT_EQ(run(setPcDialog()), cmCancel);
  EXPECT_EQ(app.starved, 0);
}

TEST_F(DialogTest, DataRecordInAndOut) {
  char rec[5] = "1A2B";
  // The text starts out wholly selected. End drops the selection, so the next key deletes just the
  // "B" and not all of "1A2B".
  screen.pushKey(kbEnd);
  screen.pushKey(kbBack);
  screen.pushText("C");
  screen.pushKey(kbEnter);
  EXPECT_EQ(run(setPcDialog(), rec), cmOK);
  EXPECT_STREQ(rec, "1A2C");

  char kept[5] = "FFFF";
  // The typed text changes the field but must not reach the record, because only an accepted
  // dialog writes back.
  screen.pushText("12");
  screen.pushKey(kbEsc);
  EXPECT_EQ(run(setPcDialog(), kept), cmCancel);
  EXPECT_STREQ(kept, "FFFF") << "a cancelled dialog leaves the record alone";
}

TEST_F(DialogTest, DrawsGreyWithDoubleFrameButtonsAndShadows) {
  // Has to be set before the run: no keys are pushed, so the picture is taken at the first starved
  // poll, with the dialog still open.
  captureWhenStarved();
  run(setPcDialog());
  ASSERT_FALSE(snapshot.empty());
  // The dialog's top row on screen row 4 (desktop row 3).
  EXPECT_NE(snapshot[4].find("╔"), std::string::npos) << snapshot[4];
  EXPECT_NE(snapshot[4].find("Set PC"), std::string::npos);
  EXPECT_EQ(shown.at(15, 4).attr, 0x7F) << "active dialog frame";
  // The shift leaves only the background half of the attribute, so the check does not depend on
  // the text colour.
  EXPECT_EQ(shown.at(20, 6).attr >> 4, 0x7) << "grey dialog interior";
  // Label " Enter new PC:" at column 1 of row 1; P is its shortcut.
  EXPECT_NE(snapshot[5].find("Enter new PC:"), std::string::npos) << snapshot[5];
  // Column 27 is 15 for the dialog, 1 for the label and 11 for " Enter new " with its leading
  // space.
  EXPECT_EQ(shown.at(27, 5).ch, 'P');
  EXPECT_EQ(shown.at(27, 5).attr, 0x7E) << "label shortcut";
  EXPECT_EQ(shown.at(17, 5).attr, 0x7F) << "the label lights up: its input line has the focus";
  // Buttons: OK is the default (0x2B body, shortcut 0x2E), with shadows.
  EXPECT_NE(snapshot[8].find("OK"), std::string::npos) << snapshot[8];
  // The OK button starts at column 15 + 5 and row 1 + 3 + 4. It is 10 wide, but its last column,
  // 29, belongs to the shadow.
  EXPECT_EQ(shown.at(20, 8).attr, 0x2B);
  EXPECT_EQ(shown.at(29, 8).ch, 0xDC);  // shadow right of the body
  EXPECT_EQ(shown.at(21, 9).ch, 0xDF);  // shadow under the body
  EXPECT_EQ(shown.at(29, 8).attr, 0x70);
  EXPECT_EQ(shown.at(35, 8).attr, 0x20) << "normal button";
  // The input line, focused: 0x1F with the whole text selected.
  EXPECT_EQ(shown.at(24, 6).attr, 0x1F);
}

TEST_F(DialogTest, LabelFocusesItsControl) {
  auto* d = new TDialog(TRect(0, 0, 40, 10), "Exit");
  auto* boxes = new TCheckBoxes(TRect(5, 3, 35, 6), {"Save ~D~esktop", "Save ~E~nvironment", "Save ~O~ption"});
  d->insert(boxes);
  d->insert(new TLabel(TRect(5, 2, 33, 3), "~S~ave", boxes));
  auto* line = new TInputLine(TRect(5, 7, 20, 8), 10);
  d->insert(line);
  d->insert(new TButton(TRect(25, 7, 35, 9), "~O~K", cmOK, bfDefault));
  // The focus starts away from the check boxes; otherwise Space would toggle them even if the
  // label did nothing.
  line->select();
  screen.pushKey(kbAltS);  // the label: focus the check boxes
  screen.pushKey(kbSpace);  // toggles their first item
  screen.pushKey(kbEnter);
  std::vector<char> rec(d->dataSize());
  // 2 bytes for the check boxes and 10 for the input line; the label and the button add nothing.
  ASSERT_EQ(rec.size(), 2u + 10u);
  EXPECT_EQ(run(d, rec.data()), cmOK);
  uint16_t value = 0;
  // The check boxes were inserted first, so their value leads the record. Copying it avoids
  // reading a uint16_t through a char buffer.
  std::memcpy(&value, rec.data(), 2);
  EXPECT_EQ(value, 0x0001) << "Space reached the check boxes, so the label focused them";
}

TEST_F(DialogTest, CheckBoxDataAndExitDialogShape) {
  auto* d = new TDialog(TRect(20, 6, 60, 19), "Exit korvan");
  auto* boxes = new TCheckBoxes(TRect(5, 3, 35, 6), {"Save ~D~esktop", "Save ~E~nvironment", "Save ~O~ption"});
  d->insert(boxes);
  d->insert(new TLabel(TRect(5, 2, 33, 3), "Save", boxes));
  d->insert(new TButton(TRect(15, 10, 25, 12), "~O~K", cmOK, bfDefault));
  d->insert(new TButton(TRect(28, 10, 38, 12), "~C~ancel", cmCancel, bfNormal));
  boxes->select();
  // Only "Save Environment" is marked at first. Space sets bit 0 and Alt-E clears bit 1, so 2
  // becomes 1.
  uint16_t rec = 0x0002;
  screen.pushKey(kbSpace);  // mark "Save Desktop"
  screen.pushKey(kbAltE);  // unmark "Save Environment"
  screen.pushKey(kbEnter);
  EXPECT_EQ(run(d, &rec), cmOK);
  EXPECT_EQ(rec, 0x0001);
}

TEST(StaticText, WrapsAtWordsAndCentres) {
  // The first line has 19 characters and " or" would pass 20, so the break falls there and its
  // space is dropped.
  EXPECT_EQ(wrapText("Could not open file or no hex file", 20),
            (std::vector<std::string>{"Could not open file", "or no hex file"}));
  // A word longer than the width is cut into pieces of that width.
  EXPECT_EQ(wrapText("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  EXPECT_EQ(wrapText("one\ntwo", 10), (std::vector<std::string>{"one", "two"}));
  // The leading \3 stays in the wrapped line.
  EXPECT_EQ(wrapText("\3mid", 10), (std::vector<std::string>{"\3mid"}));
  EXPECT_TRUE(wrapText("x", 0).empty());
}

struct BoxCase {
  uint16_t flags;
  const char* title;
  std::vector<const char*> buttons;
};

TEST_F(DialogTest, MessageBoxTitleButtonsAndCentredText) {
  const BoxCase cases[] = {
      {mfWarning | mfOKButton, "Warning", {"OK"}},
      {mfError | mfOKButton, "Error", {"OK"}},
      {mfInformation | mfOKCancel, "Information", {"OK", "Cancel"}},
      {mfConfirmation | mfYesNoCancel, "Confirm", {"Yes", "No", "Cancel"}},
  };
  for (const BoxCase& c : cases) {
    captureWhenStarved();
    // No key is pushed, so even a box with only an OK button returns cmCancel here.
    const uint16_t r = messageBox("inputfile cleared", c.flags);
    EXPECT_EQ(r, cmCancel) << "ended by the Esc of the starved input";
    ASSERT_FALSE(snapshot.empty());
    std::string all;
    for (const std::string& s : snapshot) all += s + "\n";
    EXPECT_NE(all.find(std::string(" ") + c.title + " "), std::string::npos) << all;
    for (const char* b : c.buttons) EXPECT_NE(all.find(b), std::string::npos) << b << "\n" << all;
    // The text is centred inside the 40-column box centred on the screen.
    size_t textRow = 0;
    for (size_t y = 0; y < snapshot.size(); ++y)
      if (snapshot[y].find("inputfile cleared") != std::string::npos) textRow = y;
    // Row 0 doubles as "not found", so the search must have ended on a later row.
    ASSERT_GT(textRow, 0u);
    // The text has 17 characters: (80 - 17) / 2 rounds down to column 31. The cell is checked
    // because the row text holds multi-byte frame characters, so its byte offsets are not columns.
    EXPECT_EQ(screen.shown().at(31, int(textRow)).ch, 'i') << snapshot[textRow];
    app.starved = 0;
  }
}

TEST_F(DialogTest, MessageBoxEnterGivesOK) {
  screen.pushKey(kbEnter);
  EXPECT_EQ(messageBox("new inputfile selected", mfWarning | mfOKButton), cmOK);
  // With Yes and No in the box, Enter takes Yes as the default.
  screen.pushKey(kbEnter);
  EXPECT_EQ(messageBox("Really?", mfConfirmation | mfYesButton | mfNoButton), cmYes);
  screen.pushKey(kbAltN);
  EXPECT_EQ(messageBox("Really?", mfConfirmation | mfYesButton | mfNoButton), cmNo);
  EXPECT_EQ(app.starved, 0);
}

TEST_F(DialogTest, MessageBoxWrapsLongText) {
  TDialog* d =
      makeMessageBox(TRect(0, 0, 80, 23), "A very long message that certainly does not fit on one line of the box",
                     mfError | mfOKButton);
  EXPECT_EQ(d->size.x, 40);
  // The message wraps to three lines, and the box needs six rows besides them.
  EXPECT_EQ(d->size.y, 3 + 6);
  EXPECT_EQ(d->origin.x, 20);
  // makeMessageBox only builds the box. It was never inserted anywhere, so the test deletes it
  // directly.
  delete d;
}

TEST_F(DialogTest, AfterTheTerminalShrankAndGrewBackTheDialogHasItsOwnSizeAgain) {
  TDialog* d = setPcDialog();  // 45 by 7 at (15, 3) of the desktop
  // Inserted but not run modally, so the test can pump the resizes itself and look at the bounds
  // in between.
  TProgram::deskTop->insert(d);
  // Shrunk below the dialog: squeezed to the 30 by 4 desktop, inside it.
  screen.pushResize(30, 6);
  app.pump();
  // The 6-row screen leaves 4 rows for the desktop, and the dialog is cut to exactly that.
  EXPECT_EQ(d->getBounds(), TRect(0, 0, 30, 4));
  EXPECT_EQ(d->frame->getBounds(), TRect(0, 0, 30, 4));
  // Back to its own bounds, its frame and buttons with it.
  screen.pushResize(80, 25);
  app.pump();
  EXPECT_EQ(d->getBounds(), TRect(15, 3, 60, 10));
  // The frame's bounds are relative to the dialog, so they start at (0, 0) and span its 45 by 7.
  EXPECT_EQ(d->frame->getBounds(), TRect(0, 0, 45, 7));
  EXPECT_EQ(ok->getBounds(), TRect(5, 4, 15, 6));
  EXPECT_NE(row(screen, 4).find("Set PC"), std::string::npos);
  EXPECT_NE(row(screen, 8).find("OK"), std::string::npos);
  EXPECT_NE(row(screen, 10).find("╝"), std::string::npos);  // the frame's corner
  // Moved by the user meanwhile, it keeps the new place.
  d->moveTo(2, 2);
  // Both resizes are queued before one pump, so the dialog is squeezed and restored in a single
  // go.
  screen.pushResize(30, 6);
  screen.pushResize(80, 25);
  app.pump();
  // The remembered size is still 45 by 7, now measured from the new origin (2, 2).
  EXPECT_EQ(d->getBounds(), TRect(2, 2, 47, 9));
  TView::destroy(d);
}

TEST(ButtonStream, RoundTrip) {
  TButton b(TRect(0, 0, 10, 2), "~O~K", cmOK, bfDefault);
  TMemoryOutStream out;
  b.write(out);
  // An object made with streamableInit is there to be filled by read(); the checks below compare
  // it with the written button.
  TButton back(streamableInit);
  TMemoryInStream in(out.data());
  back.read(in);
  EXPECT_EQ(back.title, "~O~K");
  EXPECT_EQ(back.command, cmOK);
  EXPECT_EQ(back.flags, bfDefault);
  // The default state has to come back along with the flag.
  EXPECT_TRUE(back.amDefault);
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

TEST(DialogStream, WholeDialogComesBackWithLinkedLabel) {
  // Registration comes before any reading, since readObject has to create each view from the type
  // recorded in the stream.
  TStreamableTypes::registerFramework();
  registerControls();
  auto* d = new TDialog(TRect(15, 3, 60, 10), "Set PC");
  auto* line = new TInputLine(TRect(9, 2, 17, 3), 5);
  d->insert(line);
  d->insert(new TLabel(TRect(1, 1, 35, 2), "Enter new ~P~C:", line));
  d->insert(new TCheckBoxes(TRect(1, 4, 20, 5), {"~E~nable"}));
  d->insert(new TButton(TRect(25, 4, 35, 6), "~O~K", cmOK, bfDefault));
  line->setText("1A2B");
  TMemoryOutStream out;
  out.writeObject(d);
  // The original is gone before reading starts, so the copy has to stand on the stream's bytes
  // alone.
  delete d;

  TMemoryInStream in(out.data());
  TStreamable* obj = in.readObject();
  ASSERT_TRUE(in.good());
  auto* back = dynamic_cast<TDialog*>(obj);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->title, "Set PC");
  TInputLine* backLine = nullptr;
  TLabel* backLabel = nullptr;
  // The views are found by type, so the test does not depend on the order in which the dialog
  // lists them.
  for (TView* v : back->views()) {
    if (auto* l = dynamic_cast<TInputLine*>(v)) backLine = l;
    if (auto* l = dynamic_cast<TLabel*>(v)) backLabel = l;
  }
  ASSERT_NE(backLine, nullptr);
  ASSERT_NE(backLabel, nullptr);
  EXPECT_EQ(backLine->text(), "1A2B");
  // The link must point to the copy's own input line, so the stream has to keep the relation
  // between the two views and not an address.
  EXPECT_EQ(backLabel->link, backLine);
  // Deletes the copy, which the test owns because it was never inserted into the desktop.
  delete back;
}

}  // namespace
}  // namespace tv::test
