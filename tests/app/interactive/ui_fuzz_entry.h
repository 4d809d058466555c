// What the fuzzing of the whole interactive program runs on each input, the
// libFuzzer target and the tests' mutation loop alike: TMyApp on the
// in-memory screen, started with -d and -e in a folder of its own, with the
// terminal's bytes (keys, SGR mouse reports, bracketed pastes) through the
// key decoder. The input is up to four parts joined by "\xFF\xFF\xFF": the
// terminal bytes, the desktop file, the environment file and the help file.
// In the terminal bytes, 0xFE and two more bytes resize the screen. Input
// that runs out inside a box is answered with Esc, as a user would. Change
// dir is not carried out.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/menus.h"
#include "app/tmy_app.h"
#include "batch/startup.h"
#include "tv/key_decoder.h"
#include "tv/memory_screen.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

namespace korvan_fuzz {

struct ui_platform {
  ui_platform() : screen(80, 25) {}
  tv::TMemoryScreen screen;
  tv::TManualClock clock;
};

class ui_app final : public TMyApp {
 public:
  ui_app(ui_platform& p, chip_type& chip)
      : TProgInit(&korvan_status_line, &korvan_menu_bar, &TProgram::initDeskTop),
        TMyApp(tv::TPlatform{p.screen, p.screen, p.clock}, chip),
        p_(p) {}

  // The program stays in its folder (a file dialog can still name others).
  bool dispatch_command(uint16_t c) override { return c == tv::cmChangeDir || TMyApp::dispatch_command(c); }

  void idle() override {
    TMyApp::idle();
    p_.clock.advance(1);
    if (!p_.screen.idle()) {
      starved_ = 0;
      return;
    }
    // A box waits for input that will not come: close it, and ends a run
    // that would go on for ever.
    if (++starved_ == 200) {
      for (int i = 0; i < 4; ++i) p_.screen.pushKey(tv::kbEsc);
      starved_ = 0;
      if (++unwinds_ > 50) run_state = stopped;
    }
  }

  void pump() {
    int quiet = 0;
    for (int guard = 0; guard < 20000 && quiet < 8; ++guard) {
      tv::TEvent e;
      getEvent(e);
      if (e.what == tv::evNothing) {
        if (p_.screen.idle()) ++quiet;
        continue;
      }
      quiet = 0;
      handleEvent(e);
    }
    run_state = stopped;
    flushScreen();
  }

 private:
  ui_platform& p_;
  int starved_ = 0;
  int unwinds_ = 0;
};

inline std::vector<std::string_view> split_parts(std::string_view s) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = s.find("\xFF\xFF\xFF");
    if (at == std::string_view::npos || parts.size() == 3) break;
    parts.push_back(s.substr(0, at));
    s.remove_prefix(at + 3);
  }
  parts.push_back(s);
  parts.resize(4);
  return parts;
}

inline int fuzz_interactive(const uint8_t* data, std::size_t size) {
  static const std::string folder = [] {
    char dir[] = "/tmp/korvan-ui-fuzz-XXXXXX";
    if (mkdtemp(dir) == nullptr) std::abort();
    // The shell escape runs nothing.
    setenv("COMSPEC", "/bin/true", 1);
    return std::string(dir);
  }();
  static std::FILE* const nowhere = std::fopen("/dev/null", "w");
  // The change-directory box may have moved the program elsewhere.
  if (chdir(folder.c_str()) != 0) std::abort();
  const std::vector<std::string_view> parts = split_parts(std::string_view(reinterpret_cast<const char*>(data), size));
  std::ofstream("korvanet.dst", std::ios::binary) << parts[1];
  std::ofstream("k.env", std::ios::binary) << parts[2];
  std::ofstream("DUVODAR.HLP", std::ios::binary) << parts[3];

  static auto* chip = new proc20051();
  chip->reset();
  ui_platform platform;
  {
    ui_app app(platform, *chip);
    app.help_program_dir = folder;
    app.shell_output = nowhere;
    apply_classic_options(app, {{'d', ""}, {'e', "k.env"}});
    app.redraw();
    app.pump();
    tv::TKeyDecoder decoder(25);
    uint64_t now = 0;
    const std::string_view bytes = parts[0];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<uint8_t>(bytes[i]);
      if (b == 0xFE && i + 2 < bytes.size()) {
        platform.screen.pushResize(1 + static_cast<uint8_t>(bytes[i + 1]) % 200,
                                   1 + static_cast<uint8_t>(bytes[i + 2]) % 80);
        i += 2;
      } else {
        decoder.feed(b, now);
      }
      now += 5;
      decoder.tick(now);
      tv::TEvent e;
      while (decoder.next(e)) platform.screen.push(e);
      if (i % 16 == 15 || i + 1 == bytes.size()) app.pump();
    }
    decoder.tick(now + 1000);
    tv::TEvent e;
    while (decoder.next(e)) platform.screen.push(e);
    app.pump();
  }
  chip->watcher = nullptr;
  return 0;
}

}  // namespace korvan_fuzz
