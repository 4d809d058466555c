/*
 * Runs a memory editor in a modal dialog and returns the command that ended it; without an
 * application or desktop it creates nothing and returns cmCancel.
 */
#include "views/change_memory_dialog.h"

#include "core/data_mem.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "views/mem_box.h"

using tv::TRect;

uint16_t run_change_memory_dialog(const change_memory_kind& kind, DATA_MEM& space) {
  tv::TProgram* app = tv::TProgram::application;
  tv::TDeskTop* desk = tv::TProgram::deskTop;
  if (app == nullptr || desk == nullptr) return tv::cmCancel;
  app->helpCtx = kind.help_context;
  auto* d = new tv::TDialog(TRect(10, 3, 75, 14), kind.title);
  d->insert(new tv::TButton(TRect(53, 3, 63, 5), "~O~K", tv::cmOK, tv::bfNormal));
  auto* editor = new TMemBox(TRect(2, 2, 47, 9), desk, space);
  editor->options |= tv::ofFramed | tv::ofSelectable;
  editor->blockCursor();
  d->insert(editor);  // the last selectable view: it has the focus
  const uint16_t result = desk->execView(d);
  // execView leaves the dialog alive; destroying it takes the inserted button and editor along.
  tv::TView::destroy(d);
  return result;
}
