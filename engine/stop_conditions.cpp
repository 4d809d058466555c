// The checks after every step: stack overflow, NOP, breakpoints,
// watchpoints and logpoints. Texts are formatted only when a check fires.
#include <cstdio>

#include "engine/debugger_engine.h"
#include "core/names.h"

namespace {

// Watch and log records come in four groups of four, one per space.
int group_of(int record) { return record / 4; }

}  // namespace

void debugger_engine::stop(const char* run_state_text, const char* message, uint16_t report_command) {
  ui_set_run_state_text(run_state_text);
  run_state = stopped;
  ui_redraw_desktop();
  ui_bell();
  ui_warning(message);
  ui_put_command(report_command);
  // The box may have let the user change the points.
  armed_.may_have_changed();
}

void debugger_engine::check_flag_stops() {
  char message[96];

  if (stop_at_stack_overflow) {
    const uint8_t sp = chip_.read_direct(sfr_address::SP);
    if (sp >= chip_.internal_data.high) {
      std::snprintf(message, sizeof message, "Stack overflow detected\nAt address %04X hex", chip_.pc);
      stop("STACK !!", message, command::stack_report);
    }
  }

  // A stack stop above has set stopped, which suppresses this one; so does
  // a single Trace or Step.
  if (run_state != stopped && stop_at_nop && chip_.code.byte_at(chip_.pc) == 0x00) {
    std::snprintf(message, sizeof message, "NOP instruction Detection\nAt address %04X hex", chip_.pc);
    stop("NOP !!!", message, command::nop_report);
  }
}

void debugger_engine::scan_points() {
  char message[96];

  // A table with no record in use is skipped; the others are scanned
  // whole, each record as it is at its turn, since a stop's box may let the
  // user change the records.
  if (chip_.breakpoints.any_in_use()) {
    for (const break_point& b : chip_.breakpoints) {
      if (b.hit(chip_.pc)) {
        std::snprintf(message, sizeof message, "Breakpoint Detection\nAt address %04X hex", chip_.pc);
        stop("BREAKPOINT", message, command::breakpoint_report);
      }
    }
  }

  static const char* const kWatchMessages[4] = {
      "Watchpoint Detection\nInternal Data at %04X hex",
      "Watchpoint Detection\nSFR Data at address %04X hex",
      "Watchpoint Detection\nExternal Data at address %04X hex",
      "Watchpoint Detection\nCode memory at address %04X hex",
  };
  if (chip_.watchpoints.any_in_use()) {
    for (int i = 0; i < kPointCount; ++i) {
      watch_point& w = chip_.watchpoints[i];
      if (w.changed()) {
        std::snprintf(message, sizeof message, kWatchMessages[group_of(i)], w.address);
        stop("WATCHPOINT", message, command::watchpoint_report);
      }
    }
  }

  if (chip_.logpoints.any_in_use()) {
    for (int i = 0; i < kPointCount; ++i) {
      if (chip_.logpoints[i].changed()) log_change(i);
    }
  }
  armed_.seen_by_scans();
}

void debugger_engine::log_change(int record) {
  watch_point& w = chip_.logpoints[record];
  const unsigned long clock = chip_.software_clock;
  char line[128];
  switch (group_of(record)) {
    case 0:
      std::snprintf(line, sizeof line, "%08lX   Internal Data address %04X hex has been changed from %02X to %02X\n",
                    clock, w.address, w.previous, w.value());
      break;
    case 1: {
      // The name table covers the 256 direct addresses; a record set beyond
      // them is named by its four digits.
      char name[8];
      if (w.address <= 0xFF)
        std::snprintf(name, sizeof name, "%s", direct_names[w.address]);
      else
        std::snprintf(name, sizeof name, "%04X", w.address);
      std::snprintf(line, sizeof line, "%08lX   SFR %s has been changed from %02X to %02X\n", clock, name, w.previous,
                    w.value());
      break;
    }
    case 2:
      std::snprintf(line, sizeof line, "%08lX   External Data address %04X  has been changed from %02X to %02X\n",
                    clock, w.address, w.previous, w.value());
      break;
    default:
      std::snprintf(line, sizeof line, "%08lX   Code memory Data address %04X  has been changed from %02X to %02X\n",
                    clock, w.address, w.previous, w.value());
      break;
  }
  ui_set_run_state_text("LOGGING");
  chip_.event_manager.write_line(line);
  ui_put_command(command::watchpoint_report);
}

void debugger_engine::toggle_breakpoint(uint16_t address) {
  auto& table = chip_.breakpoints;
  bool cleared = false;
  for (int i = 0; i < table.kSize; ++i) {
    if (table[i].hit(address)) {
      table.clear(i);
      cleared = true;
    }
  }
  if (cleared) return;
  for (int i = 0; i < table.kSize; ++i) {
    if (table[i].in_use() == 0) {
      table.set(i, address);
      return;
    }
  }
  ui_error("All 16 breakpoints are in use");
}
