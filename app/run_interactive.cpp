// The screen program: the terminal, the application on it, start-up through
// the engine's sequence, the About box and the event loop.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/indirect_alias_hint.h"
#include "engine/serial_console.h"
#include "batch/startup.h"
#include "app/interactive.h"
#include "app/tmy_app.h"
#include "tv/message_box.h"
#include "tv/system_clock.h"
#include "tv/terminal.h"
#include "views/window_table.h"

namespace {

// An event file that fails while it is read ends there like at its end; the
// user is told, and the run goes on.
void tell_read_failures(event& manager, const char* what, TMyApp& app) {
  manager.read_failed = [what, &app](const event& failed) {
    app.post_notice(std::string("Cannot read ") + what + " " + failed.input_event_file + ": " +
                    std::strerror(failed.read_error));
  };
}

}  // namespace

int run_interactive(const long_options& options) {
  tv::TSystemClock clock;
  // Outlives the application, which run_program takes down.
  std::unique_ptr<tv::TTerminal> terminal;
  TMyApp* app = nullptr;
  serial_console* console = nullptr;
  std::unique_ptr<indirect_alias_hint> hint;
  // The line is in the step from the start when an option asks for it,
  // else from the first Serial terminal window on.
  const bool serial_at_start = options.serial_pty || options.serial_clock_overflow || options.vcd.has_value();

  // The terminal is taken only after the memory test, whose message must
  // reach the normal screen. A set-up that fails says why and ends the
  // program with status 2.
  return run_program(
      options, system_services(),
      [&](session& s) -> std::unique_ptr<debugger_engine> {
        console = &s.console();
        std::string error;
        if (options.serial_clock_overflow) console->use_overflow_clock();
        if ((options.vcd &&
             !console->open_vcd(options.vcd->c_str(), options.crystal ? *options.crystal : vcd_writer::kDefaultCrystal,
                                error)) ||
            (options.serial_pty && !console->open_pty(error))) {
          std::fprintf(stderr, "korvan: %s\n", error.c_str());
          return nullptr;
        }
        terminal = tv::TTerminal::open(&error);
        if (!terminal) {
          std::fprintf(stderr, "korvan: cannot use the terminal: %s\n", error.c_str());
          return nullptr;
        }
        // After the terminal's restorer: a fatal signal flushes the waveform
        // file first and then goes on to the restorer.
        if (options.vcd) vcd_writer::install_signal_flush();
        register_view_boxes();
        auto made = std::make_unique<TMyApp>(tv::TPlatform{*terminal, *terminal, clock}, s.chip(), console);
        made->symbols.extra_files = options.symbol_files;
        made->symbols.beside_program = !options.no_symbols;
        made->symbols.reload("");
        app = made.get();
        hint =
            std::make_unique<indirect_alias_hint>(s.chip(), [app](const std::string& text) { app->post_notice(text); });
        tell_read_failures(s.chip().event_manager, "input event file", *app);
        tell_read_failures(s.network().arcnet_events, "ARCNET input event file", *app);
        return made;
      },
      [&](debugger_engine&) {
        if (serial_at_start) console->attach();
        app->redraw();
        app->about_box();
        app->show_pending_notices();
        if (!console->pty_path().empty())
          tv::messageBox("The serial line is on " + console->pty_path(), tv::mfInformation | tv::mfOKButton);
        app->run();
        console->detach();
        // The session outlives the application the hooks tell.
        for (event* manager : {static_cast<event*>(&app->chip().event_manager),
                               static_cast<event*>(&app->chip().network->arcnet_events)})
          manager->read_failed = nullptr;
        return 0;
      });
}
