// What desktop-file fuzzing runs on each input, the mutation loop of the
// tests and the libFuzzer target alike: read the bytes as a desktop file
// is read, put what was read on the desktop with the boxes attached, draw
// it, and take it all away again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/desktop_file.h"
#include "tv/desktop.h"
#include "tv/streamable.h"
#include "views/window_table.h"

namespace korvan_app_test {

inline void load_desktop_bytes_for_fuzz(std::string_view bytes, tv::TDeskTop& desktop, const view_context& context) {
  tv::TMemoryInStream in{std::string(bytes)};
  std::vector<tv::TView*> views;
  if (!read_desktop_views(in, views)) return;
  insert_desktop_views(desktop, views, context);  // refused ones are destroyed there
  desktop.redraw();
  const std::vector<tv::TView*> shown = desktop.views();
  for (tv::TView* v : shown)
    if (v != desktop.background) delete v;  // deleting takes it out of the desktop
}

}  // namespace korvan_app_test
