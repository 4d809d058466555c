/*
 * An input line that copies the entry focused in the file list into its own text, ready to be
 * accepted or entered.
 */
#include "tv/file_input_line.h"

#include <string>

#include "tv/file_dialog.h"
#include "tv/file_list.h"

namespace tv {

TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
  eventMask |= evBroadcast;
}

void TFileInputLine::handleEvent(TEvent& event) {
  TInputLine::handleEvent(event);
  // While the field is selected the user is typing in it, so a broadcast must not replace the
  // text.
  if (event.what != evBroadcast || event.message.command != cmFileFocused || (state & sfSelected)) return;
  const auto* e = static_cast<const TFileEntry*>(event.message.infoPtr);
  if (!e) return;
  if (e->directory) {
    const auto* d = dynamic_cast<const TFileDialog*>(owner);
    setText(e->name + "/" + (d ? d->wildCard : std::string("*")));
  } else {
    setText(e->name);
  }
}

TStreamable* TFileInputLine::build() { return new TFileInputLine(streamableInit); }

}  // namespace tv
