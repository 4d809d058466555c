/*
 * Lets the user pick a file by typing a name, browsing a list or pressing a button. Text from the
 * name field goes through resolve() to a full path, and applyName() then decides whether it is a
 * new wildcard, a directory to enter or the final answer. Only a final answer makes valid() true
 * for the accepting commands, so the modal loop goes on while the user browses. Directory changes
 * pass through setDirectory(), which updates directory_ and wildCard only after a successful read.
 * The list's broadcasts keep the name field and the info pane in step with the focused entry.
 */
#include "tv/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "tv/button.h"
#include "tv/file_info_pane.h"
#include "tv/file_input_line.h"
#include "tv/file_list.h"
#include "tv/history.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace fs = std::filesystem;

namespace tv {

namespace {
constexpr int kWidth = 64;
constexpr int kHeight = 22;

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Falls back to the root, so directory_ starts out absolute; resolve() builds relative names on
// it.
fs::path startDirectory() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? fs::path("/") : p;
}
}  // namespace

TFileDialog::TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputName,
                         uint16_t aOptions, uint8_t histId)
    : TWindowInit(&TWindow::initFrame),
      TDialog(TRect(0, 0, kWidth, kHeight), aTitle),
      wildCard(aWildCard.empty() ? std::string("*") : std::string(aWildCard)) {
  options |= ofCentered;

  nameLine = new TFileInputLine(TRect(3, 3, 45, 4), kNameSize);
  insert(nameLine);
  insert(new TLabel(TRect(2, 2, 4 + cstrLen(inputName), 3), inputName, nameLine));
  history = new THistory(TRect(45, 3, 48, 4), nameLine, histId);
  insert(history);

  auto* bar = new TScrollBar(TRect(3, 14, 48, 15));
  insert(bar);
  fileList = new TFileList(TRect(3, 6, 48, 14), bar);
  insert(fileList);
  insert(new TLabel(TRect(2, 5, 10, 6), "~F~iles", fileList));

  struct Choice {
    uint16_t option;
    const char* title;
    uint16_t command;
  };
  const Choice choices[] = {
      {fdOpenButton, "~O~pen", cmFileOpen},
      {fdOKButton, "O~K~", cmOK},
      {fdReplaceButton, "~R~eplace", cmFileReplace},
      {fdClearButton, "~C~lear", cmFileClear},
      {0, "Cancel", cmCancel},
      {fdHelpButton, "Help", cmHelp},
  };
  std::vector<const Choice*> wanted;
  for (const Choice& c : choices)
    if (c.option == 0 || (aOptions & c.option)) wanted.push_back(&c);
  // Five buttons at step 3 start at rows 3 to 15 and end above the info pane at row 18. A sixth
  // would run into it, so six buttons use step 2 and the last starts at row 13.
  const int step = wanted.size() <= 5 ? 3 : 2;
  int y = 3;
  bool haveDefault = false;
  for (const Choice* c : wanted) {
    const bool accepting = c->command == cmFileOpen || c->command == cmOK || c->command == cmFileReplace;
    // The first accepting button in table order becomes the default, so Open wins over OK when
    // both are asked for. Its command is also what a double click in the list sends; with no such
    // button acceptCommand_ stays cmOK.
    const bool isDefault = accepting && !haveDefault;
    if (isDefault) {
      haveDefault = true;
      acceptCommand_ = c->command;
    }
    insert(new TButton(TRect(50, y, 62, y + 2), c->title, c->command, isDefault ? bfDefault : bfNormal));
    y += step;
  }

  infoPane = new TFileInfoPane(TRect(1, 18, kWidth - 1, 21));
  insert(infoPane);

  // Set before the first read: if that read fails, setDirectory() sees that this is the directory
  // shown and leaves "..", where there is a parent, as a way out.
  directory_ = startDirectory().string();
  infoPane->setPath(directory_, wildCard);
  if (!(aOptions & fdNoLoadDir)) setDirectory(directory_, wildCard);
  nameLine->setText(wildCard);  // not the entry the new list focused
  nameLine->select();
}

TFileDialog::TFileDialog(TStreamableInit i) : TWindowInit(&TWindow::initFrame), TDialog(i) {}

// Turns typed text into an absolute path without a trailing slash, except for the root itself. In
// /src, "../doc/" gives /doc and sets wantsDir, as the slash asks for a directory. Normalising
// works on the text alone, so the path need not exist and links are not followed.
fs::path TFileDialog::resolve(std::string_view text, bool* wantsDir) const {
  std::string s(trim(text));
  if (wantsDir) *wantsDir = !s.empty() && s.back() == '/';
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  fs::path p(s);
  if (p.is_relative()) p = fs::path(directory_) / p;
  p = p.lexically_normal();
  // Normalising can leave a slash of its own: /src/tv/.. becomes /src/. It has to go, or
  // filename() would be empty and comparisons with directory_ would fail.
  std::string n = p.string();
  while (n.size() > 1 && n.back() == '/') n.pop_back();
  return fs::path(n);
}

std::string TFileDialog::fileName() const {
  if (!nameLine || trim(nameLine->text()).empty()) return {};
  return resolve(nameLine->text(), nullptr).string();
}

void TFileDialog::reportError(const std::string& text) {
  if (infoPane) infoPane->setMessage(text);
  // Outside a modal run, as in the constructor, the text goes to the pane only.
  if ((state & sfModal) && TProgram::application) messageBox(text, mfError | mfOKButton);
}

bool TFileDialog::setDirectory(const fs::path& dir, std::string_view aWildCard) {
  std::error_code ec;
  if (fileList->readDirectory(dir, aWildCard, ec)) {
    directory_ = dir.string();
    wildCard = std::string(aWildCard);
    infoPane->setPath(directory_, wildCard);
    infoPane->setMessage("");
    return true;
  }
  const std::string msg = "Cannot read directory " + dir.string() + ": " + ec.message();
  if (dir.string() == directory_) {
    // What was shown has gone: keep a way out.
    fileList->showParentOnly(dir);
  }
  reportError(msg);
  return false;
}

// True only when the text is accepted as the answer; moving to a directory or taking a wildcard
// gives false, which keeps the dialog open. With accept false a plain name is left alone. With
// fromInit the focus is not moved to the list, since setData() selects the name field itself.
bool TFileDialog::applyName(std::string_view text, bool accept, bool fromInit) {
  text = trim(text);
  if (text.empty()) return false;
  bool wantsDir = false;
  const fs::path full = resolve(text, &wantsDir);
  const std::string leaf = full.filename().string();
  auto afterMove = [&](std::string_view shown) {
    nameLine->setText(shown);
    if (!fromInit) {
      // The list must be selected first: the name field ignores cmFileFocused while it is selected
      // itself.
      fileList->select();
      fileList->focusItem(0);  // the name field shows the entry again
    }
  };
  if (!wantsDir && hasWildcard(leaf)) {
    const fs::path dir = full.parent_path();
    if (hasWildcard(dir.string())) {
      reportError("Wildcards are allowed in the file name only: " + std::string(text));
      return false;
    }
    if (setDirectory(dir, leaf)) afterMove(leaf);
    return false;
  }
  std::error_code ec;
  if (wantsDir || fs::is_directory(full, ec)) {
    if (setDirectory(full, wildCard)) afterMove(wildCard);
    return false;
  }
  if (!accept) return false;
  const fs::path parent = full.parent_path();
  if (!fs::is_directory(parent, ec)) {
    reportError("No such directory: " + parent.string());
    return false;
  }
  const std::string path = full.string();
  // A path may have at most 1023 bytes, which leaves room for the terminating zero in the data
  // record.
  if (path.size() >= size_t(kNameSize)) {
    reportError("The path is too long");
    return false;
  }
  // The field (and so its history) keeps the full path.
  nameLine->setText(path);
  return true;
}

void TFileDialog::handleEvent(TEvent& event) {
  TDialog::handleEvent(event);
  // A double click in the list is turned into the accepting command and queued as a new event, so
  // the name takes the same checks in valid() as after a button press.
  if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
    TEvent e;
    e.what = evCommand;
    e.message.command = acceptCommand_;
    putEvent(e);
    clearEvent(event);
  }
}

bool TFileDialog::endsModal(uint16_t command) const {
  return command == cmFileOpen || command == cmFileReplace || command == cmFileClear || TDialog::endsModal(command);
}

// More than a query: for the accepting commands it may read another directory, change the name
// field and show an error. Clear and Cancel do not have their name checked.
bool TFileDialog::valid(uint16_t command) {
  if (!TDialog::valid(command)) return false;
  switch (command) {
    case cmFileOpen:
    case cmOK:
    case cmFileReplace: return applyName(nameLine->text(), true, false);
    default: return true;
  }
}

void TFileDialog::getData(void* rec) {
  char* out = static_cast<char*>(rec);
  // Clearing the whole record first and copying at most kNameSize - 1 bytes keeps it
  // zero-terminated; rec must have room for kNameSize bytes.
  std::memset(out, 0, size_t(kNameSize));
  const std::string n = fileName();
  std::memcpy(out, n.data(), std::min(n.size(), size_t(kNameSize) - 1));
}

void TFileDialog::setData(const void* rec) {
  const char* in = static_cast<const char*>(rec);
  // The bounded length keeps the read inside the record even when it has no terminating zero.
  const std::string_view text(in, strnlen(in, size_t(kNameSize) - 1));
  nameLine->setText(text);
  if (hasWildcard(text)) {
    applyName(text, false, true);
  } else if (!trim(text).empty()) {
    // A name chosen before: show its directory when there is one.
    const fs::path dir = resolve(text, nullptr).parent_path();
    std::error_code ec;
    if (dir.string() != directory_ && fs::is_directory(dir, ec)) setDirectory(dir, wildCard);
  }
  nameLine->select();
  nameLine->selectAll(true);
}

void TFileDialog::write(opstream& os) const {
  TDialog::write(os);
  // read() takes these three values in the same order.
  os.writeString(wildCard);
  os.writeString(directory_);
  os.writeWord(acceptCommand_);
}

void TFileDialog::read(ipstream& is) {
  TDialog::read(is);
  wildCard = is.readString(256);
  directory_ = is.readString(size_t(kNameSize));
  acceptCommand_ = is.readWord();
  // The child pointers are not in the stream; they are found again by type among the views that
  // TDialog::read() restored. The history may be absent, but the other three are required.
  for (TView* v : views()) {
    if (auto* p = dynamic_cast<TFileInputLine*>(v)) nameLine = p;
    if (auto* p = dynamic_cast<TFileList*>(v)) fileList = p;
    if (auto* p = dynamic_cast<TFileInfoPane*>(v)) infoPane = p;
    if (auto* p = dynamic_cast<THistory*>(v)) history = p;
  }
  if (!nameLine || !fileList || !infoPane) {
    is.setError();
    return;
  }
  if (wildCard.empty()) wildCard.push_back('*');  // (assigning a literal trips a GCC 12 -Wrestrict false alarm)
  // resolve() needs an absolute base, so an empty or relative directory from the stream is
  // replaced.
  if (directory_.empty() || fs::path(directory_).is_relative()) directory_ = startDirectory().string();
  setDirectory(directory_, wildCard);
}

TStreamable* TFileDialog::build() { return new TFileDialog(streamableInit); }

// Takes over the dialog: it is destroyed on each way out, also when there is no application or
// desktop to run it. After Cancel, path keeps its old value.
uint16_t execFileDialog(TFileDialog* dialog, std::string_view start, std::string& path) {
  TProgram* app = TProgram::application;
  if (!dialog) return cmCancel;
  if (!app || !TProgram::deskTop) {
    TView::destroy(dialog);
    return cmCancel;
  }
  if (!app->validView(dialog)) return cmCancel;  // destroyed there
  std::vector<char> rec(size_t(TFileDialog::kNameSize), '\0');
  // A start text that is too long is cut to 1023 bytes, and the last byte of rec stays zero.
  std::memcpy(rec.data(), start.data(), std::min(start.size(), rec.size() - 1));
  dialog->setData(rec.data());
  const uint16_t c = TProgram::deskTop->execView(dialog);
  if (c == cmFileClear)
    path.clear();
  else if (c != cmCancel)
    path = dialog->fileName();
  // Only now, because fileName() above still reads the name field.
  TView::destroy(dialog);
  return c;
}

}  // namespace tv
