/*
 * A list box kept in order without regard to case, with a search by typing. Typed characters
 * gather in search_, and findPrefix moves the focus to the first item that starts with them. A new
 * list or a key that is not part of the search empties search_; draw shows its length by the
 * cursor.
 */
#include "tv/sorted_list_box.h"

#include <algorithm>

namespace tv {

namespace {
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
}  // namespace

bool lessNoCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char x = lower(a[i]), y = lower(b[i]);
    // Compared as unsigned, so characters from 0x80 up sort after ASCII even where char is signed.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // the same but for case: a fixed order all the same
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (lower(text[i]) != lower(prefix[i])) return false;
  return true;
}

TSortedListBox::TSortedListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListBox(bounds, aNumCols, aScrollBar) {
  showCursor();
}

void TSortedListBox::newList(std::vector<std::string> aList) {
  std::stable_sort(aList.begin(), aList.end(),
                   [](const std::string& a, const std::string& b) { return lessNoCase(a, b); });
  newOrderedList(std::move(aList));
}

// Takes the items in the order given, without sorting; findPrefix scans from the front and does
// not need sorted items.
void TSortedListBox::newOrderedList(std::vector<std::string> aList) {
  search_.clear();
  TListBox::newList(std::move(aList));
}

int TSortedListBox::findPrefix(std::string_view prefix) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (startsWithNoCase(items_[i], prefix)) return int(i);
  return -1;
}

void TSortedListBox::draw() {
  TListBox::draw();
  // Puts the cursor behind the matched characters; a negative x stays as it is.
  if (cursor.x >= 0) setCursor(cursor.x + int(search_.size()), cursor.y);
}

void TSortedListBox::handleEvent(TEvent& event) {
  if (event.what == evKeyDown && (state & sfSelected) && range > 0) {
    const TKeyCode key = event.keyDown.keyCode;
    const uint8_t c = event.keyDown.charCode();
    if (key == kbBack) {
      if (!search_.empty()) {
        search_.pop_back();
        drawView();
      }
      clearEvent(event);
      return;
    }
    // A space cannot start a search, so it goes on to TListBox; within one it is an ordinary
    // character.
    const bool typed = c >= ' ' && c != 0x7F && key != kbEnter && key != kbTab && !(c == ' ' && search_.empty());
    if (typed) {
      if (search_.size() < kMaxSearch) {
        std::string next = search_;
        next.push_back(char(c));
        const int at = findPrefix(next);
        // A character that leads to no item is dropped but still consumed, so search_ stays a
        // prefix that was found.
        if (at >= 0) {
          search_ = std::move(next);
          focusItem(at);
          drawView();
        }
      }
      clearEvent(event);
      return;
    }
    // Other keys end the search and then go on to TListBox.
    if (!search_.empty()) {
      search_.clear();
      drawView();
    }
  } else if (event.what == evMouseDown && !search_.empty()) {
    search_.clear();
  }
  TListBox::handleEvent(event);
}

TStreamable* TSortedListBox::build() { return new TSortedListBox(streamableInit); }

}  // namespace tv
