/*
 * Adds dialog behaviour to a window: Esc and Enter become queued events, and an ending command
 * closes a modal run. The virtual endsModal and recordsHistory let a subclass change which
 * commands end the run and which save the histories.
 */
#include "tv/dialog.h"

#include "tv/commands.h"

namespace tv {

// TWindowInit is a virtual base, so the most derived class has to initialise it, and subclasses
// name it again.
TDialog::TDialog(const TRect& bounds, std::string_view aTitle)
    : TWindowInit(&TWindow::initFrame), TWindow(bounds, aTitle, wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
  palette = wpGrayWindow;
}

TDialog::TDialog(TStreamableInit i) : TWindowInit(&TWindow::initFrame), TWindow(i) {}

TPalette TDialog::getPalette() const { return TPalette(cpDialog); }

void TDialog::handleEvent(TEvent& event) {
  TWindow::handleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (event.keyDown.keyCode == kbEsc || event.keyDown.keyCode == kbEnter) {
        // Queued, so the command (or the default button's press) comes back
        // through the normal dispatch.
        TEvent e;
        e.what = event.keyDown.keyCode == kbEsc ? evCommand : evBroadcast;
        e.message.command = event.keyDown.keyCode == kbEsc ? cmCancel : cmDefault;
        putEvent(e);
        clearEvent(event);
      }
      break;
    case evCommand:
      // In a dialog that is not modal, these commands are left uncleared for others to handle.
      if ((state & sfModal) && endsModal(event.message.command)) {
        endModal(event.message.command);
        clearEvent(event);
      }
      break;
    default: break;
  }
}

bool TDialog::endsModal(uint16_t command) const {
  return command == cmOK || command == cmCancel || command == cmYes || command == cmNo;
}

// Cancelling skips the controls' own checks, so a field with bad contents cannot hold the user in
// the dialog.
bool TDialog::valid(uint16_t command) { return command == cmCancel || TWindow::valid(command); }

uint16_t TDialog::execute() {
  const uint16_t command = TWindow::execute();
  if (recordsHistory(command)) message(this, evBroadcast, cmRecordHistory, nullptr);
  return command;
}

// A list of exceptions: a new ending command in a subclass records histories unless it is excluded
// here.
bool TDialog::recordsHistory(uint16_t command) const {
  return command != cmCancel && command != cmNo && command != cmFileClear;
}

TStreamable* TDialog::build() { return new TDialog(streamableInit); }

}  // namespace tv
