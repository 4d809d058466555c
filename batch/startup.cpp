#include "batch/startup.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

uint64_t system_free_memory() {
  // What the kernel would still hand out without swapping.
  if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
    char line[128];
    unsigned long long kib = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f) != nullptr)
      found = std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1;
    std::fclose(f);
    if (found) return static_cast<uint64_t>(kib) * 1024u;
  }
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages > 0 && page_size > 0) return static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size);
  return 0;
}

void wait_for_key_pending() {
  // Only a terminal can deliver a key press; a pipe, a file or a closed
  // input must not keep the program waiting.
  if (!isatty(STDIN_FILENO)) return;
  termios saved{};
  const bool have_termios = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (have_termios) {
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  pollfd p{STDIN_FILENO, POLLIN, 0};
  while (poll(&p, 1, -1) < 0) {
  }
  if (have_termios) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

startup_services system_services() {
  startup_services s;
  s.free_memory = system_free_memory;
  s.wait_for_key = wait_for_key_pending;
  s.out = stdout;
  return s;
}

bool memory_test(const startup_services& services) {
  if (services.free_memory() >= kMinimumFreeMemory) return true;
  std::FILE* out = services.out;
  std::fputs("NOT ENOUGH MEMORY TO START SIMULATION\n", out);
  std::fputs("    remove all resident application\n", out);
  std::fputs("    and try to move dos to the UMB\n", out);
  std::fputs("\n", out);
  // A fresh query; the count is shown as an unsigned 32-bit number.
  const uint64_t now = services.free_memory();
  const unsigned long shown = now > 0xFFFFFFFFu ? 0xFFFFFFFFul : static_cast<unsigned long>(now);
  std::fprintf(out, "memory left for simulation %lu\n\n", shown);
  std::fputc('\a', out);
  std::fputs("PRESS ANY KEY\n", out);
  std::fflush(out);
  services.wait_for_key();
  return false;
}

void apply_classic_options(debugger_engine& app, const std::vector<classic_option>& classic) {
  // First: the video mode, so that -d picks the desktop of the mode in force.
  for (const classic_option& o : classic)
    if (o.letter == '8') app.ui_switch_video_mode();
  // Then the others, left to right; the files refused on the way in one box.
  app.begin_file_problems();
  for (const classic_option& o : classic) {
    switch (o.letter) {
      case 'd': app.ui_load_desktop(); break;
      case 'e':
        // The file in force from now on: Save Environment and the exit
        // dialog write to it.
        if (app.accept_name(app.env_name, "environment file", o.text.c_str())) app.load_environment(app.env_name);
        break;
      case 'h':
        if (app.accept_name(app.hex_name, "HEX file", o.text.c_str())) app.load_hex_name();
        break;
      case 'i':
        if (app.accept_name(app.input_name, "input event file", o.text.c_str()) &&
            app.usable_input("input event file", app.input_name))
          app.chip().event_manager.set_input(app.input_name);
        break;
      case 'o':
        if (app.accept_name(app.log_name, "log file", o.text.c_str()) && app.usable_output("log file", app.log_name))
          app.chip().event_manager.set_output(app.log_name);
        break;
      default:  // -8 was done first; a word without a dash is not an option
        break;
    }
  }
  app.end_file_problems();
}

int run_program(const long_options& options, const startup_services& services, const app_factory& make_app,
                const app_runner& run_app, int failure_status) {
  if (!memory_test(services)) return 16;

  session s(options.profile);
  std::unique_ptr<debugger_engine> app = make_app(s);
  if (!app) return failure_status;
  apply_classic_options(*app, options.classic);
  if (options.arcnet_input) s.network().arcnet_events.set_input(options.arcnet_input->c_str());
  if (options.arcnet_output) s.network().arcnet_events.set_output(options.arcnet_output->c_str());

  const int code = run_app(*app);
  // The application before the session it works on.
  app.reset();
  return code;
}
