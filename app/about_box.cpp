/*
 * Builds the box by hand, runs it modally and destroys it afterwards; without an application and a
 * desktop it does nothing.
 */
#include "app/about_box.h"

#include "app/help_context.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"

using namespace tv;

void show_about_box() {
  TProgram* app = TProgram::application;
  if (app == nullptr || TProgram::deskTop == nullptr) return;
  auto* d = new TDialog(TRect(15, 1, 62, 22), "About");
  d->insert(new TStaticText(TRect(9, 2, 40, 3), "\x03Korvan"));
  // The version is a separate literal so that the hex escape ends at 03 and cannot swallow a
  // leading digit.
  d->insert(new TStaticText(TRect(9, 3, 40, 4), "\x03" KORVAN_VERSION));
  d->insert(new TButton(TRect(15, 18, 25, 20), "~O~K", cmOK, bfDefault));
  exec_with_help(d, hcAbout);
  TView::destroy(d);
}
