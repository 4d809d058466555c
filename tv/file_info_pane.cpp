/*
 * Shows up to three lines of text about the file dialog's directory, focused entry and last error.
 * The setters format into fixed buffers, store the length and redraw at once; draw() only cuts the
 * stored lines to the view's width. Entries arrive through the cmFileFocused broadcast and are
 * copied as text, so no pointer to an entry is kept.
 */
#include "tv/file_info_pane.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tv/file_list.h"

namespace tv {

namespace {
const uint8_t cpInfoPane[1] = {30};

// Cuts the text to cap - 1 bytes and answers the length kept; cap must be at least 1.
size_t copyLine(char* dest, size_t cap, std::string_view text) {
  const size_t n = std::min(text.size(), cap - 1);
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
  return n;
}
}  // namespace

// Without evBroadcast in the mask the pane would not hear of newly focused entries.
TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

TPalette TFileInfoPane::getPalette() const { return TPalette(cpInfoPane); }

void TFileInfoPane::setPath(std::string_view directory, std::string_view wildCard) {
  char buf[kLine];
  const bool slash = !directory.empty() && directory.back() == '/';
  // The limits of 400 and 100 bytes plus one slash make at most 501, so the wildcard still fits in
  // kLine after a long directory.
  const int n =
      std::snprintf(buf, sizeof buf, "%.*s%s%.*s", int(std::min<size_t>(directory.size(), 400)), directory.data(),
                    slash ? "" : "/", int(std::min<size_t>(wildCard.size(), 100)), wildCard.data());
  pathLen_ = copyLine(path_, kLine, std::string_view(buf, size_t(std::max(0, std::min(n, int(kLine) - 1)))));
  drawView();
}

void TFileInfoPane::setEntry(const TFileEntry* e) {
  // An empty list broadcasts a null entry, which blanks the line.
  if (!e) {
    entryLen_ = 0;
    entry_[0] = '\0';
    drawView();
    return;
  }
  // Name, then the size or "Directory", then the date, to the pane's width.
  char sizeText[24] = "";
  if (e->directory)
    std::snprintf(sizeText, sizeof sizeText, "Directory");
  else if (e->statOk)
    std::snprintf(sizeText, sizeof sizeText, "%ju", e->size);
  char date[32] = "";
  if (e->statOk) {
    std::tm tm{};
    const std::time_t t = e->modified;
    if (localtime_r(&t, &tm)) std::strftime(date, sizeof date, "%b %d, %Y  %H:%M", &tm);
  }
  // What remains after the margins (2), the gaps (1 and 2), the size (10) and the date (19): a
  // pane 62 wide gives the name 28 columns.
  const int nameWidth = std::clamp(size.x - 2 - 1 - 10 - 2 - 19, 8, 200);
  char buf[kLine];
  const int n =
      std::snprintf(buf, sizeof buf, "%-*.*s %10s  %s", nameWidth, nameWidth, e->name.c_str(), sizeText, date);
  // snprintf answers the length it wanted, or a negative value on failure, so it is clamped to
  // what buf really holds.
  entryLen_ = copyLine(entry_, kLine, std::string_view(buf, size_t(std::max(0, std::min(n, int(kLine) - 1)))));
  drawView();
}

void TFileInfoPane::setMessage(std::string_view text) {
  messageLen_ = copyLine(message_, kLine, text);
  drawView();
}

void TFileInfoPane::draw() {
  const uint8_t c = mapColor(1);
  TDrawBuffer b;
  const std::string_view lines[3] = {pathLine(), entryLine(), messageLine()};
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, ' ', c, size.x);
    if (y < 3) {
      std::string_view t = lines[y];
      // A long path shows its end, where the names that matter are.
      if (y == 0 && int(t.size()) > size.x - 2) t = t.substr(t.size() - size_t(std::max(0, size.x - 2)));
      // Attribute 0 keeps the colour moveChar() has just set; starting at column 1 leaves a blank
      // on both sides.
      b.moveStr(1, t.substr(0, size_t(std::max(0, size.x - 2))), 0);
    }
    writeLine(0, y, size.x, 1, b);
  }
}

void TFileInfoPane::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmFileFocused)
    setEntry(static_cast<const TFileEntry*>(event.message.infoPtr));
}

TStreamable* TFileInfoPane::build() { return new TFileInfoPane(streamableInit); }

}  // namespace tv
