/*
 * Lets the user choose a directory by typing or by walking a tree, then makes it the current one
 * of the process. The field holds the choice: the tree writes its focused path there through
 * cmDirFocused, and Chdir and OK read it back through typedDirectory. showDirectory changes only
 * what is displayed; the process itself moves in valid, on cmOK.
 */
#include "tv/chdir_dialog.h"

#include "tv/button.h"
#include "tv/dir_list_box.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace fs = std::filesystem;

namespace tv {

namespace {
fs::path currentDirectory() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? fs::path("/") : p;
}
}  // namespace

TChDirDialog::TChDirDialog(uint16_t aOptions, uint8_t histId)
    : TWindowInit(&TWindow::initFrame), TDialog(TRect(0, 0, 50, 18), "Change Directory") {
  options |= ofCentered;
  dirInput = new TInputLine(TRect(3, 3, 44, 4), kNameSize);
  insert(dirInput);
  insert(new TLabel(TRect(2, 2, 20, 3), "Directory ~n~ame", dirInput));
  insert(new THistory(TRect(44, 3, 47, 4), dirInput, histId));

  auto* bar = new TScrollBar(TRect(33, 6, 34, 16));
  insert(bar);
  dirList = new TDirListBox(TRect(3, 6, 33, 16), bar);
  insert(dirList);
  insert(new TLabel(TRect(2, 5, 20, 6), "Directory ~t~ree", dirList));

  insert(new TButton(TRect(36, 6, 47, 8), "O~K~", cmOK, bfDefault));
  insert(new TButton(TRect(36, 9, 47, 11), "~C~hdir", cmChangeDir, bfNormal));
  insert(new TButton(TRect(36, 12, 47, 14), "~R~evert", cmRevert, bfNormal));
  if (aOptions & cdHelpButton) insert(new TButton(TRect(36, 15, 47, 17), "Help", cmHelp, bfNormal));

  startDir_ = currentDirectory();
  // Set before the tree is read, so the field has a name even with cdNoLoadDir or when the read
  // fails.
  dirInput->setText(startDir_.string());
  if (!(aOptions & cdNoLoadDir)) showDirectory(startDir_);
  dirInput->select();
}

TChDirDialog::TChDirDialog(TStreamableInit i) : TWindowInit(&TWindow::initFrame), TDialog(i) {}

// Purely textual: ".." is folded without looking at the disk or at symbolic links. With /usr/share
// shown, " ../lib/ " is trimmed, joined to /usr/share/../lib/, normalised to /usr/lib/ and
// stripped to /usr/lib. A lone "/" keeps its slash, and a blank field gives an empty path, which
// callers must test for.
fs::path TChDirDialog::typedDirectory() const {
  std::string s = dirInput ? dirInput->text() : std::string();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.empty()) return {};
  fs::path p(s);
  if (p.is_relative()) p = (dirList && !dirList->directory().empty() ? dirList->directory() : startDir_) / p;
  std::string n = p.lexically_normal().string();
  while (n.size() > 1 && n.back() == '/') n.pop_back();
  return fs::path(n);
}

void TChDirDialog::report(const fs::path& dir, const std::error_code& ec) {
  const std::string text = "Cannot change to directory " + dir.string() + ": " + ec.message();
  if ((state & sfModal) && TProgram::application) messageBox(text, mfError | mfOKButton);
}

bool TChDirDialog::showDirectory(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    // The path exists but is something else, so the call set no error; one is supplied to give the
    // message its reason.
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    report(dir, ec);
    return false;
  }
  // Read first into a scratch list so a failure leaves the tree as it was.
  TDirListBox probe(TRect(0, 0, 1, 1), nullptr);
  // newDirectory replaces the list's contents even when it fails, so it must not be tried on
  // dirList directly.
  if (!probe.newDirectory(dir, ec)) {
    report(dir, ec);
    return false;
  }
  dirList->newDirectory(dir, ec);
  dirInput->setText(dir.string());
  return true;
}

void TChDirDialog::handleEvent(TEvent& event) {
  TDialog::handleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmChangeDir: {
        const fs::path p = typedDirectory();
        if (!p.empty()) showDirectory(p);
        clearEvent(event);
        break;
      }
      case cmRevert:
        showDirectory(startDir_);
        clearEvent(event);
        break;
      default: break;
    }
  } else if (event.what == evBroadcast && event.message.command == cmDirFocused && event.message.infoPtr == dirList &&
             (dirList->state & sfSelected)) {
    // The tree also broadcasts when it is reloaded; the sfSelected test keeps that from writing to
    // the field while the user is elsewhere.
    dirInput->setText(dirList->pathOf(dirList->focused).string());
  }
}

// Has a side effect: on cmOK it changes the process directory, so the inherited checks must pass
// first. An empty name is refused without a message.
bool TChDirDialog::valid(uint16_t command) {
  if (!TDialog::valid(command)) return false;
  if (command != cmOK) return true;
  const fs::path p = typedDirectory();
  if (p.empty()) return false;
  std::error_code ec;
  fs::current_path(p, ec);
  if (ec) {
    report(p, ec);
    return false;
  }
  dirInput->setText(p.string());  // the history keeps the full path
  return true;
}

void TChDirDialog::write(opstream& os) const {
  TDialog::write(os);
  os.writeString(startDir_.string());
}

void TChDirDialog::read(ipstream& is) {
  TDialog::read(is);
  startDir_ = fs::path(is.readString(size_t(kNameSize)));
  // The child views come back from the stream as new objects, so the two pointers are found again
  // by type. showDirectory uses both unchecked, hence the stream error when one is absent.
  for (TView* v : views()) {
    if (auto* p = dynamic_cast<TDirListBox*>(v)) dirList = p;
    if (auto* p = dynamic_cast<TInputLine*>(v)) dirInput = p;
  }
  if (!dirList || !dirInput) is.setError();
  if (!startDir_.is_absolute()) startDir_ = currentDirectory();
}

TStreamable* TChDirDialog::build() { return new TChDirDialog(streamableInit); }

}  // namespace tv
