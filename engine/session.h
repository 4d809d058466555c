// One simulation session: the chip, the simulated network it is connected
// to and the serial console on the chip's serial port, created together and
// taken down together. Start-up makes one per run (batch and interactive);
// everything else reaches the three through the session or through what it
// is handed (the engine, the views' context), never through globals.
//
// A front end (the screen program, the batch runner, a script binding) uses
// it with the engine:
//
//   session s;                      // chip and network created, connected and reset
//   my_engine app(s.chip());        // a debugger_engine implementing the ui_ hooks
//   app.run_state = running;
//   run_result r = app.run_slice(budget, watchers...);   // engine/run_slice.h
//
#pragma once

#include <memory>

#include "arcnet/simulatie_netwerk_manager.h"
#include "engine/chip.h"
#include "engine/serial_console.h"

class session {
 public:
  // The network first: the chip runs it on its clock. The chip's profile
  // is set before its first reset, which takes its bounds from it.
  explicit session(const chip_profile& profile = {});
  // The console lets go of the chip, then the chip goes (its ARCNET
  // controller, then its event manager), then the network.
  ~session();
  session(const session&) = delete;
  session& operator=(const session&) = delete;

  chip_type& chip() { return *chip_; }
  const chip_type& chip() const { return *chip_; }
  simulatie_netwerk_manager& network() { return *network_; }
  // Made on first use: until its line is hooked in, the console has the
  // chip keep what the firmware sends, which a run without one (batch)
  // must not pay for.
  serial_console& console();

 private:
  std::unique_ptr<simulatie_netwerk_manager> network_;
  std::unique_ptr<chip_type> chip_;
  std::unique_ptr<serial_console> console_;
};
