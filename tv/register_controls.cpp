/*
 * Fills the table of streamable types with the classes of menus, status line, dialogs and
 * controls, so that an object can be made from the type name alone. Every entry pairs a class's
 * static name with the same class's static build function. The work happens when registerControls
 * is called, not at static initialisation, so a program makes the call before it reads such
 * objects from a stream.
 */
#include "tv/register_controls.h"

#include "tv/button.h"
#include "tv/chdir_dialog.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/dir_list_box.h"
#include "tv/file_dialog.h"
#include "tv/file_info_pane.h"
#include "tv/file_input_line.h"
#include "tv/file_list.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/list_viewer.h"
#include "tv/menu_bar.h"
#include "tv/menu_box.h"
#include "tv/sorted_list_box.h"
#include "tv/static_text.h"
#include "tv/status_line.h"

namespace tv {

void registerControls() {
  // Name and builder have to come from the same class on each line: a mixed pair would make an
  // object of another type than the name says.
  TStreamableTypes::registerType(TMenuBar::name, &TMenuBar::build);
  TStreamableTypes::registerType(TMenuBox::name, &TMenuBox::build);
  TStreamableTypes::registerType(TStatusLine::name, &TStatusLine::build);
  TStreamableTypes::registerType(TDialog::name, &TDialog::build);
  TStreamableTypes::registerType(TButton::name, &TButton::build);
  TStreamableTypes::registerType(TStaticText::name, &TStaticText::build);
  TStreamableTypes::registerType(TLabel::name, &TLabel::build);
  TStreamableTypes::registerType(TCheckBoxes::name, &TCheckBoxes::build);
  TStreamableTypes::registerType(TRadioButtons::name, &TRadioButtons::build);
  TStreamableTypes::registerType(TInputLine::name, &TInputLine::build);
  TStreamableTypes::registerType(TListViewer::name, &TListViewer::build);
  TStreamableTypes::registerType(TListBox::name, &TListBox::build);
  // The build of TSortedListBox, for one, constructs with streamableInit instead of bounds.
  TStreamableTypes::registerType(TSortedListBox::name, &TSortedListBox::build);
  TStreamableTypes::registerType(THistory::name, &THistory::build);
  TStreamableTypes::registerType(THistoryViewer::name, &THistoryViewer::build);
  TStreamableTypes::registerType(THistoryWindow::name, &THistoryWindow::build);
  TStreamableTypes::registerType(TFileList::name, &TFileList::build);
  TStreamableTypes::registerType(TFileInputLine::name, &TFileInputLine::build);
  TStreamableTypes::registerType(TFileInfoPane::name, &TFileInfoPane::build);
  TStreamableTypes::registerType(TFileDialog::name, &TFileDialog::build);
  TStreamableTypes::registerType(TDirListBox::name, &TDirListBox::build);
  TStreamableTypes::registerType(TChDirDialog::name, &TChDirDialog::build);
}

}  // namespace tv
