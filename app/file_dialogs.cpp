/*
 * Runs the modal dialogs that pick a file, choose what to enable and change the directory. Each
 * answers a command, and answers cmCancel at once when there is no application or desktop to run
 * on. Results reach the caller's variables only after the dialog has closed with an accepting
 * command, so a cancelled dialog changes nothing there.
 */
#include "app/file_dialogs.h"

#include <filesystem>
#include <system_error>

#include "app/help_context.h"
#include "app/name_field.h"
#include "tv/button.h"
#include "tv/chdir_dialog.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/file_dialog.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/static_text.h"

using namespace tv;

namespace {

// Indexed by the numeric value of file_kind, so the rows must stay in the order of that enum; a
// new kind needs its row at the same position.
const file_dialog_kind kKinds[] = {
    {"*.hex", "Select hex file", true},
    {"*.inp", "Select input file", true},
    {"*.out", "Select log file", true},
    {"*.env", "Enter Environment file", false},
};

}  // namespace

const file_dialog_kind& file_dialog_settings(file_kind kind) { return kKinds[static_cast<int>(kind)]; }

uint16_t select_file(file_kind kind, char (&name)[kNameFieldSize]) {
  TProgram* app = TProgram::application;
  if (app == nullptr || TProgram::deskTop == nullptr) return cmCancel;
  const file_dialog_kind& k = file_dialog_settings(kind);
  // The Clear button is the only way to get cmFileClear below, so a kind without it can never have
  // its name emptied here.
  const uint16_t buttons = static_cast<uint16_t>(fdOpenButton | (k.clear_button ? fdClearButton : 0));
  auto* d = new TFileDialog(k.wildcard, k.title, "~N~ame", buttons, kFileHistoryId);

  std::string path;
  uint16_t result;
  {
    // The braces end this scope before the result is looked at, so the error box further down runs
    // under the previous help context, not the file dialog's.
    help_context_scope scope(hcFileDialog);
    result = execFileDialog(d, k.wildcard, path);
  }

  if (result == cmFileClear) {
    name[0] = '\0';
  } else if (result != cmCancel) {
    // Checked before copying, so a path that is too long leaves the old name whole. The result
    // then becomes cmCancel, and callers need no separate case for a refused name.
    if (name_fits_field(path)) {
      copy_name(name, path.c_str());
    } else {
      messageBox(kNameTooLong, mfError | mfOKButton);
      result = cmCancel;
    }
  }
  return result;
}

uint16_t run_enable_disable_dialog(const debugger_engine& engine, uint16_t& boxes) {
  if (TProgram::application == nullptr || TProgram::deskTop == nullptr) return cmCancel;
  auto* d = new TDialog(TRect(2, 0, 2 + 76, 0 + 23), "Select Enable/Disable");
  auto* checks =
      new TCheckBoxes(TRect(5, 2, 40, 5), {"Load   ~H~ex file", "Enable ~I~nput file", "Enable ~O~utput file"});
  d->insert(checks);
  d->insert(new TButton(TRect(43, 2, 53, 4), "~O~K", cmOK, bfDefault));
  d->insert(new TButton(TRect(43, 7, 53, 9), "~C~ancel", cmCancel, bfNormal));
  // An empty name means no file is chosen; the placeholder keeps its row from looking blank.
  auto shown = [](const char* n) { return n[0] != '\0' ? n : "- not selected -"; };
  d->insert(new TStaticText(TRect(1, 9, 65, 10), "current selection"));
  d->insert(new TStaticText(TRect(2, 10, 28, 11), "Hex filename:"));
  d->insert(new TStaticText(TRect(5, 11, 65, 12), shown(engine.hex_name)));
  d->insert(new TStaticText(TRect(2, 12, 28, 13), "Input filename:"));
  d->insert(new TStaticText(TRect(5, 13, 65, 14), shown(engine.input_name)));
  d->insert(new TStaticText(TRect(2, 14, 28, 15), "Log filename:"));
  d->insert(new TStaticText(TRect(5, 15, 65, 16), shown(engine.log_name)));
  d->selectNext(false);  // start at the check boxes
  // The three boxes use bits 0 to 2, so 0x00FF opens with all of them marked. The incoming value
  // of `boxes` plays no part in this.
  const uint16_t start = 0x00FF;
  checks->setData(&start);

  const uint16_t result = exec_with_help(d, hcIndex);
  if (result == cmOK) checks->getData(&boxes);
  TView::destroy(d);
  return result;
}

uint16_t run_change_dir_dialog() {
  TProgram* app = TProgram::application;
  if (app == nullptr || TProgram::deskTop == nullptr) return cmCancel;
  // validView may answer null instead of the view; then nothing is run and the caller sees a
  // Cancel.
  TView* d = app->validView(new TChDirDialog(cdNormal, 0));
  if (d == nullptr) return cmCancel;
  const uint16_t result = exec_with_help(d, hcChangeDir);
  TView::destroy(d);
  return result;
}
