/*
 * Reads a directory into sorted entries and shows them as rows of a list box. A read collects into
 * a local vector first and reaches take() only when it has succeeded, so a failure leaves the old
 * list standing. Row numbers are indexes into entries_, which ties the focus and selection
 * broadcasts to the right entry. Size and date are looked up later, by entry().
 */
#include "tv/file_list.h"

#include <algorithm>
#include <chrono>

#include "tv/group.h"

namespace fs = std::filesystem;

namespace tv {

namespace {
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool entryLess(const TFileEntry& a, const TFileEntry& b) {
  if (a.directory != b.directory) return a.directory;
  return lessNoCase(a.name, b.name);
}
}  // namespace

bool hasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// After a mismatch the last '*' takes one character more and matching resumes behind it. For "*b"
// and "abb" the first b matches too early, with a character left over; the star then takes "ab"
// and the last b matches.
bool matchWildcard(std::string_view p, std::string_view n) {
  // Iterative, with one backtrack point for the last '*': linear enough.
  size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || lower(p[pi]) == lower(n[ni]))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar) : TSortedListBox(bounds, 2, aScrollBar) {}

bool TFileList::readDirectory(const fs::path& dir, std::string_view wildCard, std::error_code& ec) {
  ec.clear();
  std::vector<TFileEntry> found;
  // A folder that may not be read is an error with its reason, not an empty list.
  fs::directory_iterator it(dir, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& e = *it;
    std::string n = e.path().filename().string();
    if (n.empty() || n[0] == '.') continue;
    // Kept apart from ec, so one entry whose type cannot be found out, such as a dangling link,
    // counts as a file and does not end the whole read.
    std::error_code typeEc;
    const bool isDir = e.is_directory(typeEc);
    if (!isDir && !matchWildcard(wildCard, n)) continue;
    TFileEntry f;
    f.name = std::move(n);
    f.directory = isDir;
    found.push_back(std::move(f));
  }
  // Covers a failure to open the directory as well as one halfway through it.
  if (ec) return false;
  std::sort(found.begin(), found.end(), entryLess);
  if (dir.has_relative_path()) {
    TFileEntry up;
    up.name = "..";
    up.directory = true;
    found.insert(found.begin(), std::move(up));
  }
  // Set before take(), because entry() joins dir_ with the names of the new entries.
  dir_ = dir;
  take(std::move(found));
  return true;
}

void TFileList::showParentOnly(const fs::path& dir) {
  std::vector<TFileEntry> only;
  if (dir.has_relative_path()) {
    TFileEntry up;
    up.name = "..";
    up.directory = true;
    only.push_back(std::move(up));
  }
  dir_ = dir;
  take(std::move(only));
}

void TFileList::take(std::vector<TFileEntry> entries) {
  entries_ = std::move(entries);
  std::vector<std::string> texts;
  texts.reserve(entries_.size());
  // Same order as entries_, so that a row number finds its entry.
  for (const TFileEntry& e : entries_) texts.push_back(e.directory ? e.name + "/" : e.name);
  newOrderedList(std::move(texts));
}

TFileEntry* TFileList::entry(int item) {
  if (item < 0 || size_t(item) >= entries_.size()) return nullptr;
  TFileEntry& e = entries_[size_t(item)];
  if (!e.statDone) {
    // Set before the calls, so a failed lookup is not repeated each time the entry is focused.
    e.statDone = true;
    std::error_code ec;
    const fs::path p = dir_ / e.name;
    const auto when = fs::last_write_time(p, ec);
    if (!ec) {
      e.statOk = true;
      e.modified = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(when));
      if (!e.directory) {
        const uintmax_t s = fs::file_size(p, ec);
        e.size = ec ? 0 : s;
      }
    }
  }
  // Points into entries_ and is valid only until take() replaces the list.
  return &e;
}

void TFileList::focusItem(int item) {
  TSortedListBox::focusItem(item);
  // Sent after the base class has moved the focus, and for focused, not item, so receivers get the
  // row that really has it, or null when the list is empty.
  message(owner, evBroadcast, cmFileFocused, entry(focused));
}

void TFileList::selectItem(int item) { message(owner, evBroadcast, cmFileDoubleClicked, entry(item)); }

TStreamable* TFileList::build() { return new TFileList(streamableInit); }

}  // namespace tv
