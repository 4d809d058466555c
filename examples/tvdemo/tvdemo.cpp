// The framework's demo: a menu bar, a status line, two windows, a dialog
// with check boxes and an input line, message boxes and help. The terminal
// tests drive it; it shows what an application on the framework looks like.
//
// Keys: F10 menu, Alt+letter menus, Ctrl-F3 the dialog, F3 a new window,
// Alt-F7 an error box, F5/F6/Alt-F3/Ctrl-F5 window commands, F1 help over
// tvdemo.hlp beside the program, Alt-X quits.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "tv/application.h"
#include "tv/button.h"
#include "tv/chdir_dialog.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/file_dialog.h"
#include "tv/help_file.h"
#include "tv/help_window.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/menu_bar.h"
#include "tv/message_box.h"
#include "tv/static_text.h"
#include "tv/status_line.h"
#include "tv/system_clock.h"
#include "tv/terminal.h"

using namespace tv;

namespace {

enum : uint16_t {
  cmAbout = 100,
  cmNewWindow = 101,
  cmOptions = 102,
  cmErrorBox = 103,
  cmShowWindow = 104,
  cmOpenFile = 105,
};

// Help contexts of the demo's help file.
// The About entry's context has no topic, to show the text for that.
enum : uint16_t { hcDemoDesktop = 1, hcDemoWindow = 2, hcDemoOptions = 3, hcDemoAbout = 4 };

// The help file beside the program.
std::string helpPath() {
  // The link names the running executable on Linux. If it cannot be read, the bare file name is
  // used, which resolves against the current directory.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path("tvdemo.hlp") : exe.parent_path() / "tvdemo.hlp").string();
}

// The dialog's data record: the check boxes, then the input line.
struct OptionsRecord {
  // Bit 0 is the first check box, so Sound starts ticked. The field order is what the dialog's
  // data transfer relies on.
  uint16_t flags = 0x0001;
  char name[21] = "korvan";
};

class TDemoApp : public TApplication {
 public:
  // TProgInit is a virtual base, so this class has to initialise it itself. The init functions are
  // static because they are handed over before the object is built.
  explicit TDemoApp(TPlatform platform)
      : TProgInit(&TDemoApp::initStatusLine, &TDemoApp::initMenuBar, &TProgram::initDeskTop), TApplication(platform) {
    helpCtx = hcDemoDesktop;
    // count_ already holds its initial 0 here, so these become windows 1 and 2.
    newWindow(TRect(2, 1, 40, 12));
    newWindow(TRect(30, 6, 72, 19));
  }

  static TMenuBar* initMenuBar(TRect r) {
    // Keeps only the top row: on an 80 by 25 screen the bar spans (0,0) to (80,1), the end being
    // exclusive.
    r.b.y = r.a.y + 1;
    // The order of the chain is the structure: an item belongs to the last TSubMenu before it.
    return new TMenuBar(r, TSubMenu("~\xF0~", kbAltSpace) + TMenuItem("~A~bout", cmAbout, kbNoKey, hcDemoAbout) +
                               TSubMenu("~F~ile", kbAltF) + TMenuItem("~N~ew window", cmNewWindow, kbF3, 0, "F3") +
                               TMenuItem("~O~ptions...", cmOptions, kbCtrlF3, 0, "Ctrl-F3") +
                               TMenuItem("~E~rror box", cmErrorBox, kbAltF7, 0, "Alt-F7") +
                               TMenuItem("Open ~f~ile...", cmOpenFile, kbF2, 0, "F2") +
                               TMenuItem("C~h~ange dir...", cmChangeDir, kbNoKey) + newLine() +
                               TMenuItem("e~X~it", cmQuit, kbAltX, 0, "Alt-X") + TSubMenu("~W~indows", kbAltW) +
                               TMenuItem("~R~esize/move", cmResize, kbCtrlF5, 0, "Ctrl-F5") +
                               TMenuItem("~Z~oom", cmZoom, kbF5, 0, "F5") + TMenuItem("~N~ext", cmNext, kbF6, 0, "F6") +
                               TMenuItem("~C~lose", cmClose, kbAltF3, 0, "Alt-F3") + newLine() +
                               TMenuItem("~T~ile", cmTile, kbNoKey) + TMenuItem("c~A~scade", cmCascade, kbNoKey));
  }

  static TStatusLine* initStatusLine(TRect r) {
    // Keeps only the bottom row, 24 to 25 on a 25-line screen.
    r.a.y = r.b.y - 1;
    // The single definition covers the whole range of help contexts. Items with empty text show
    // nothing but still bind their key, here F10 and Alt-P.
    return new TStatusLine(r, TStatusDef(0, 0xFFFF) + TStatusItem("~F1~ Help", kbF1, cmHelp) +
                                  TStatusItem("", kbF10, cmMenu) + TStatusItem("~F3~ New", kbF3, cmNewWindow) +
                                  TStatusItem("~Ctrl-F3~ Options", kbCtrlF3, cmOptions) +
                                  TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) + TStatusItem("", kbAltP, cmShowWindow));
  }

  // F1 reaches here as cmHelp from the status line, inside dialogs too.
  void getEvent(TEvent& event) override {
    TApplication::getEvent(event);
    if (event.what == evCommand && event.message.command == cmHelp) {
      // The help window runs its own event loop, which comes back through this function. The flag
      // stops F1 from opening help over help; the nested command is still cleared below.
      if (!inHelp_) {
        inHelp_ = true;
        showHelp(getHelpCtx());
        inHelp_ = false;
      }
      clearEvent(event);
    }
  }

  void handleEvent(TEvent& event) override {
    // The base class goes first and takes the standard commands such as cmQuit. What it handled is
    // cleared and so fails the evCommand test.
    TApplication::handleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
      case cmAbout: messageBox("\3Framework demo\n\3menus, windows, dialogs", mfInformation | mfOKButton); break;
      // The rectangle is computed before newWindow() raises count_. With two windows open it is
      // (8,4) to (48,14), and the next one lies two columns right and one row down.
      case cmNewWindow: newWindow(TRect(4 + 2 * count_, 2 + count_, 44 + 2 * count_, 12 + count_)); break;
      case cmOptions: options(); break;
      case cmErrorBox: messageBox("Something went wrong (Alt-F7)", mfError | mfOKButton); break;
      case cmShowWindow: messageBox("Key-only status item Alt-P", mfWarning | mfOKButton); break;
      case cmOpenFile: openFile(); break;
      case cmChangeDir: changeDir(); break;
      // Returns without clearing, so a command unknown here stays available to others.
      default: return;
    }
    clearEvent(event);
  }

 private:
  void showHelp(uint16_t context) {
    auto help = std::make_shared<THelpFile>();
    if (const THelpStatus st = help->open(helpPath()); st != THelpStatus::ok) {
      messageBox(helpStatusText(st), mfError | mfOKButton);
      return;
    }
    THelpWindow::execute(help, context);
  }

  void newWindow(TRect r) {
    // Raised first, so titles and window numbers start at 1.
    ++count_;
    const std::string title = "Window " + std::to_string(count_);
    auto* w = new TWindow(r, title, count_);
    w->helpCtx = hcDemoWindow;
    TRect inner = w->getExtent();
    // Leaves the frame and one more column free on each side: a 38 by 11 window gives (2,1) to
    // (36,10).
    inner.grow(-2, -1);
    auto* text = new TStaticText(inner, "\3" + title + "\n\nDrag the title to move, the corner to size.");
    text->growMode = gfGrowHiX | gfGrowHiY;  // follows the window's right and bottom edges
    w->insert(text);
    insertWindow(w);
  }

  void options() {
    auto* d = new TDialog(TRect(0, 0, 50, 11), "Options");
    // Centring makes the rectangle above matter only for its size, 50 by 11.
    d->options |= ofCentered;
    d->helpCtx = hcDemoOptions;
    auto* boxes = new TCheckBoxes(TRect(3, 3, 30, 6), {"~S~ound", "~C~olour", "~B~ig font"});
    // Data moves in insertion order, so the boxes must go in before the input line, as in
    // OptionsRecord. Labels and buttons carry no data.
    d->insert(boxes);
    d->insert(new TLabel(TRect(2, 2, 20, 3), "~F~eatures", boxes));
    auto* name_line = new TInputLine(TRect(3, 8, 30, 9), int(sizeof record_.name));
    d->insert(name_line);
    d->insert(new TLabel(TRect(2, 7, 20, 8), "~N~ame", name_line));
    d->insert(new TButton(TRect(35, 3, 46, 5), "~O~K", cmOK, bfDefault));
    d->insert(new TButton(TRect(35, 6, 46, 8), "Cancel", cmCancel, bfNormal));
    boxes->select();
    // The dialog is filled from record_ and written back unless cancelled, so the choices are
    // there at the next opening. d must not be used after this call.
    if (executeDialog(d, &record_) != cmOK) return;
    char text[96];
    // Sound and Big font ticked give 0005. The longest text is 40 characters, well within the
    // buffer.
    std::snprintf(text, sizeof text, "Name: %s\nOptions: %04X", record_.name, record_.flags);
    messageBox(text, mfWarning | mfOKButton);
  }

  void openFile() {
    auto* d = new TFileDialog("*", "Open a file", "~N~ame", fdOpenButton | fdClearButton, 1);
    const uint16_t c = execFileDialog(d, "*", fileName_);
    if (c == cmFileClear)
      messageBox("No file chosen", mfInformation | mfOKButton);
    else if (c != cmCancel)
      messageBox("Chosen: " + fileName_, mfInformation | mfOKButton);
  }

  void changeDir() {
    auto* d = new TChDirDialog(cdNormal, 2);
    // validView() has already destroyed a dialog it rejects, so there is nothing to free on this
    // path.
    if (!validView(d)) return;
    // execView() leaves the dialog alive, which lets the typed directory be read before destroy().
    if (deskTop->execView(d) == cmOK)
      messageBox("Directory: " + d->typedDirectory().string(), mfInformation | mfOKButton);
    destroy(d);
  }

  std::string fileName_;
  // Not lowered when a window closes, so numbers are not reused.
  int count_ = 0;
  bool inHelp_ = false;
  OptionsRecord record_;
};

}  // namespace

int main() {
  std::string error;
  auto terminal = TTerminal::open(&error);
  if (!terminal) {
    // No screen was opened, so the reason goes to stderr.
    std::fprintf(stderr, "tvdemo: %s\n", error.c_str());
    return 1;
  }
  TSystemClock clock;
  {
    // The inner block destroys app while the terminal and clock it was built on still exist.
    TDemoApp app(TPlatform{*terminal, *terminal, clock});
    app.run();
  }
  return 0;
}
