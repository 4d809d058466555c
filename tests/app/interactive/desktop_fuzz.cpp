// libFuzzer entry for desktop files (built with Clang only, never run by the
// tests): each input is read as a desktop file is, shown on the desktop of
// an application on the in-memory screen, and taken away again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/menus.h"
#include "app/tmy_app.h"
#include "tests/app/interactive/desktop_fuzz_entry.h"
#include "tv/memory_screen.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

namespace {

class FuzzApp final : public TMyApp {
 public:
  FuzzApp(tv::TPlatform platform, chip_type& chip)
      : TProgInit(&korvan_status_line, &korvan_menu_bar, &tv::TProgram::initDeskTop), TMyApp(platform, chip) {}
};

struct Setup {
  Setup() : screen(80, 25) {
    chip.reset();
    app = new FuzzApp(tv::TPlatform{screen, screen, clock}, chip);
    app->redraw();
  }
  tv::TMemoryScreen screen;
  tv::TManualClock clock;
  proc20051 chip;
  FuzzApp* app = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup* setup = new Setup();
  korvan_app_test::load_desktop_bytes_for_fuzz(std::string_view(reinterpret_cast<const char*>(data), size),
                                               *setup->app->deskTop, setup->app->view_state());
  return 0;
}
