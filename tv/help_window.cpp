/*
 * Builds the help window around a viewer and runs it modally. execute creates the window, has the
 * program validate it, runs it and destroys it; valid turns down a missing or unreadable file
 * before that run starts.
 */
#include "tv/help_window.h"

#include "tv/help_file.h"
#include "tv/help_viewer.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace tv {

THelpWindow::THelpWindow(std::shared_ptr<const THelpFile> file, uint16_t context)
    : TWindow(TRect(0, 0, kWidth, kHeight), "Help", wnNoNumber), file_(std::move(file)) {
  options |= ofCentered;
  TRect r = getExtent();
  // One cell in on each side keeps the viewer off the frame.
  r.grow(-1, -1);
  TScrollBar* v = standardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* h = standardScrollBar(sbHorizontal | sbHandleKeyboard);
  viewer_ = new THelpViewer(r, h, v, file_, context);
  insert(viewer_);
}

bool THelpWindow::execute(std::shared_ptr<const THelpFile> file, uint16_t context) {
  TProgram* program = TProgram::application;
  if (program == nullptr) return false;
  auto* w = new THelpWindow(std::move(file), context);
  if (program->validView(w) == nullptr) return false;
  // In the program itself, not the desktop: a drop-down menu lies over the
  // desktop and would cover the topic.
  program->execView(w);
  TView::destroy(w);
  return true;
}

TPalette THelpWindow::getPalette() const { return TPalette(cpHelpWindow); }

bool THelpWindow::valid(uint16_t command) {
  // The file matters for cmValid alone; other commands, closing among them, are left to the base
  // class.
  if (command == cmValid && !(file_ && file_->ok())) return false;
  return TWindow::valid(command);
}

void THelpWindow::handleEvent(TEvent& event) {
  TWindow::handleEvent(event);
  const bool esc = event.what == evKeyDown && event.keyDown.keyCode == kbEsc;
  const bool cancel = event.what == evCommand && event.message.command == cmCancel;
  // endModal belongs to a modal run, so in a window merely inserted somewhere these events are
  // left alone.
  if ((esc || cancel) && (state & sfModal)) {
    endModal(cmCancel);
    clearEvent(event);
  }
}

}  // namespace tv
