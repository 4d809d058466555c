/*
 * Asks which things to save on the way out: builds the dialog around one group of check boxes,
 * runs it and copies the marks out before the dialog goes.
 */
#include "app/exit_dialog.h"

#include "app/help_context.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/program.h"

using namespace tv;

uint16_t run_exit_dialog(uint16_t& options) {
  TProgram* app = TProgram::application;
  if (app == nullptr || TProgram::deskTop == nullptr) return cmCancel;
  auto* d = new TDialog(TRect(20, 6, 60, 19), "Exit korvan");
  // The order fixes the bits, first box lowest: desktop and option marked give 0x0001 + 0x0004 =
  // 0x0005, as the enum in the header expects.
  auto* boxes = new TCheckBoxes(TRect(5, 3, 35, 6), {"Save ~D~esktop", "Save ~E~nvironment", "Save ~O~ption"});
  d->insert(boxes);
  d->insert(new TLabel(TRect(5, 2, 33, 3), "Save", boxes));
  d->insert(new TButton(TRect(15, 10, 25, 12), "~O~K", cmOK, bfDefault));
  d->insert(new TButton(TRect(28, 10, 38, 12), "~C~ancel", cmCancel, bfNormal));
  d->selectNext(false);  // start at the check boxes
  boxes->setData(&options);

  const uint16_t result = exec_with_help(d, hcExitDialog);
  // Must come before the destroy, because the dialog owns the boxes; on Cancel the caller's marks
  // stay untouched.
  if (result != cmCancel) boxes->getData(&options);
  TView::destroy(d);
  return result;
}
