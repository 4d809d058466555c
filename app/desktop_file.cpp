#include "app/desktop_file.h"

#include <filesystem>
#include <system_error>

#include "tv/capped_stream.h"
#include "tv/desktop.h"
#include "tv/file_stream.h"
#include "tv/program.h"
#include "tv/window.h"
#include "views/window_table.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

constexpr uint16_t kFont8x8 = 0x0100;

// A desktop file with more windows, or more bytes, than this is not one we
// wrote (every window kind open a few times takes some KiB).
constexpr size_t kMaxWindows = 1024;
constexpr size_t kMaxDesktopBytes = size_t(4) << 20;

void delete_views(std::vector<TView*>& views) {
  for (TView* v : views) delete v;
  views.clear();
}

}  // namespace

const char* desktop_file_name(uint16_t screen_mode) {
  return (screen_mode & kFont8x8) != 0 ? kDesktopFile8x8 : kDesktopFileNormal;
}

const char* desktop_message(desktop_result result) {
  switch (result) {
    case desktop_result::cannot_create: return "Could not create desktop file";
    case desktop_result::not_found: return "Could not find desktop file";
    case desktop_result::cannot_open: return "Could not open desktop file";
    case desktop_result::read_error: return "Error reading desktop file";
    case desktop_result::ok: break;
  }
  return nullptr;
}

desktop_result save_desktop_file(const TDeskTop& desktop, const std::string& path) {
  ofpstream os(path);
  if (os.isOpen()) {
    const std::vector<TView*>& views = desktop.views();
    for (const TView* v : views)
      if (v != desktop.background) os.writeObject(v);
    os.writeObject(nullptr);
  } else {
    os.setError();
  }
  // Written data reaches the disk at the close; its errors count too.
  os.close();
  if (os.good()) return desktop_result::ok;
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) fs::remove(path, ec);
  return desktop_result::cannot_create;
}

bool read_desktop_views(ipstream& is, std::vector<TView*>& views) {
  while (is.good()) {
    TStreamable* obj = is.readOwnedObject();
    if (obj == nullptr) break;  // the null object, or damage (good() says)
    auto* v = dynamic_cast<TView*>(obj);
    if (v == nullptr || views.size() >= kMaxWindows) {
      delete obj;
      is.setError();
      break;
    }
    views.push_back(v);
  }
  if (is.good()) return true;
  delete_views(views);
  return false;
}

void insert_desktop_views(TDeskTop& desktop, const std::vector<TView*>& views, const view_context& context) {
  TProgram* app = TProgram::application;
  for (TView* v : views) {
    if (auto* group = dynamic_cast<TGroup*>(v)) attach_boxes(*group, context);
    TView* valid = app != nullptr ? app->validView(v) : v;
    if (valid != nullptr) desktop.insertBefore(valid, desktop.background);
  }
}

desktop_result load_desktop_file(TDeskTop& desktop, const std::string& path, const view_context& context) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return desktop_result::not_found;
  // A FIFO or a device would hold the screen until someone writes to it.
  if (!fs::is_regular_file(path, ec)) return desktop_result::cannot_open;
  ifpstream is(path);
  if (!is.isOpen()) return desktop_result::cannot_open;
  std::vector<TView*> views;
  TCappedInStream capped(is, kMaxDesktopBytes);
  const bool read = read_desktop_views(capped, views);
  is.close();
  if (!read) return desktop_result::read_error;

  if (!desktop.valid(cmClose)) {
    delete_views(views);
    return desktop_result::ok;
  }
  // A copy: closing takes the windows out of the list.
  const std::vector<TView*> open = desktop.views();
  for (TView* v : open) {
    if (v == desktop.background) continue;
    if (auto* w = dynamic_cast<TWindow*>(v))
      w->close();
    else
      TView::destroy(v);
  }
  insert_desktop_views(desktop, views, context);
  return desktop_result::ok;
}
