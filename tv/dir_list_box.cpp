/*
 * Shows a directory as a tree: its ancestors from the root down, then its subdirectories. Row
 * texts and paths_ are built in step, so a row number indexes both. Focusing a row broadcasts
 * cmDirFocused, and choosing one queues cmChangeDir, leaving the owner to act.
 */
#include "tv/dir_list_box.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/sorted_list_box.h"

namespace fs = std::filesystem;

namespace tv {

namespace {
// Code page 437 tree lines.
constexpr const char* kLast = "\xC0\xC4";  // └─
constexpr const char* kMiddle = "\xC3\xC4";  // ├─
}  // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* aScrollBar) : TListBox(bounds, 1, aScrollBar) {}

// For /usr/share the rows are the root, usr with no indent and share indented by 2, which becomes
// current; subdirectories follow, indented by 4. On failure it returns false with ec set, yet
// still installs the ancestor rows.
bool TDirListBox::newDirectory(const fs::path& dir, std::error_code& ec) {
  ec.clear();
  std::vector<std::string> texts;
  std::vector<fs::path> paths;
  fs::path walk = dir.root_path();
  texts.emplace_back(walk.string());
  paths.push_back(walk);
  int depth = 0;
  for (const fs::path& part : dir.relative_path()) {
    if (part.empty()) continue;
    walk /= part;
    texts.push_back(std::string(size_t(2 * depth), ' ') + kLast + part.string());
    paths.push_back(walk);
    ++depth;
  }
  const int current = int(texts.size()) - 1;

  std::vector<std::string> subdirs;
  // With this option a directory that denies permission lists as empty instead of failing.
  fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::string n = it->path().filename().string();
    std::error_code typeEc;
    // typeEc is separate from ec so that one entry whose type cannot be read is skipped without
    // ending the loop.
    if (n.empty() || n[0] == '.' || !it->is_directory(typeEc)) continue;
    subdirs.push_back(std::move(n));
  }
  const bool ok = !ec;
  if (!ok) subdirs.clear();
  std::sort(subdirs.begin(), subdirs.end(),
            [](const std::string& a, const std::string& b) { return lessNoCase(a, b); });
  for (size_t i = 0; i < subdirs.size(); ++i) {
    texts.push_back(std::string(size_t(2 * depth), ' ') + (i + 1 == subdirs.size() ? kLast : kMiddle) + subdirs[i]);
    paths.push_back(walk / subdirs[i]);
  }
  // The members are set before focusItem, because its broadcast can lead straight back into
  // pathOf.
  dir_ = walk;
  paths_ = std::move(paths);
  current_ = current;
  newList(std::move(texts));
  focusItem(current);
  return ok;
}

fs::path TDirListBox::pathOf(int item) const {
  if (item < 0 || size_t(item) >= paths_.size()) return {};
  return paths_[size_t(item)];
}

void TDirListBox::handleEvent(TEvent& event) {
  // Taken before the base class and cleared, so that Enter opens the directory instead of reaching
  // the dialog and pressing its default button.
  if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter && (state & sfSelected) && range > 0) {
    selectItem(focused);
    clearEvent(event);
    return;
  }
  TListBox::handleEvent(event);
}

void TDirListBox::focusItem(int item) {
  TListBox::focusItem(item);
  message(owner, evBroadcast, cmDirFocused, this);
}

// The row number is not needed: the focus broadcast has already handed the path to the owner.
void TDirListBox::selectItem(int) {
  TEvent e;
  e.what = evCommand;
  e.message.command = cmChangeDir;
  e.message.infoPtr = this;
  putEvent(e);
}

void TDirListBox::write(opstream& os) const {
  TListBox::write(os);
  os.writeString(dir_.string());
}

void TDirListBox::read(ipstream& is) {
  TListBox::read(is);
  const std::string d = is.readString();
  if (!is.good()) return;
  std::error_code ec;
  const fs::path p(d);
  // The tree is read afresh from disk, so it shows the directories as they are now. A path that is
  // not absolute is ignored.
  if (p.is_absolute()) newDirectory(p, ec);
}

TStreamable* TDirListBox::build() { return new TDirListBox(streamableInit); }

}  // namespace tv
