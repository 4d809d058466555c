// The simulated chip: the 8032 core with timers 0, 1 and 2, the serial port,
// the interrupt system and the local ARCNET controller, advanced together one
// instruction at a time by step().
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "arcnet/contr20010.h"
#include "chip/interrupt_controller.h"
#include "chip/peripheral_table.h"
#include "chip/peripheral_wiring.h"
#include "core/processor.h"
#include "periph/Timer.h"
#include "periph/Timer8032.h"
#include "periph/serial_port8032.h"
#include "periph/sfr.h"
#include "chip/step_watcher.h"

class simulatie_netwerk_manager;

class proc20051 final : public processor {
 public:
  static constexpr int kPeripheralSlots = peripheral_table::kSlots;
  // Fixed entries: the serial information view relies on entry 3.
  static constexpr int kTimer0 = 0, kTimer1 = 1, kTimer2 = 2, kSerialPort = 3;

  // In update order, ended by the first empty entry; rebuilt by every reset.
  // The chip owns the four it builds (below); an entry added after them is
  // its adder's to keep alive, and every reset drops it from the table.
  peripheral_table peripherals;
  contr20010 arcnet;
  interrupt_controller interrupts{*this};
  // The simulated network whose due events each step delivers; none in a
  // bare chip (tests, benchmarks).
  simulatie_netwerk_manager* network = nullptr;
  // Told after every step when set (the serial line, the waveform writer);
  // not the chip's to keep alive, and it survives a reset.
  step_watcher* watcher = nullptr;
  // Every timer overflow clocks the serial port, flag cleared or not; taken
  // by the port at each reset.
  bool serial_clock_overflow = false;
  // While logging is on, every byte the serial port finishes sending is
  // appended here, so that a window opened later can show the whole output;
  // it costs nothing between frames and survives a reset.
  std::string serial_transmit_log;
  void log_serial_transmit(bool on);
  // Counts the resets, so a watcher can tell the peripherals were rebuilt
  // (a new object may sit at the old one's address).
  uint32_t reset_count = 0;

  proc20051();
  ~proc20051() override;

  // Core reset, then the ARCNET image, the peripherals, the interrupt record,
  // the ARCNET controller and the input event file, in that order.
  void reset() override;

  // One instruction and everything that follows from it.
  void step();

  void build_peripherals();
  void update_peripherals(uint8_t opcode);
  // True when an interrupt was entered.
  bool check_interrupts(uint16_t executed_address) { return interrupts.check(executed_address); }

  // Off, every peripheral is updated at every step and the ARCNET
  // controller makes its whole update after every instruction, as if each
  // step could have changed anything: the reference the quiet cache and
  // the controller's change marks are measured against.
  bool shortcuts = true;

  // The built peripherals declare the bits of kWiredWakeSet, so the step
  // can skip them while they are idle (see quiet_).
  bool peripherals_can_be_quiet() const { return quiet_possible_; }

  // Hooks the network into the step and lets it run on this chip's clock.
  void connect(simulatie_netwerk_manager& manager);

  // The peripherals as built by the last reset (null before the first one).
  Timer* timer0() const { return timer0_.get(); }
  Timer* timer1() const { return timer1_.get(); }
  Timer8032* timer2() const { return timer2_.get(); }
  serial_port8032* serial_port() const { return serial_.get(); }

 private:
  void apply_due_events();
  // Out of line: rare, and kept out of the flattened step.
  [[gnu::noinline]] void count_entry_lcall();

  // The built peripherals, owned here from one reset to the next. Typed, so
  // the step calls the final classes directly.
  std::unique_ptr<Timer> timer0_;
  std::unique_ptr<Timer> timer1_;
  std::unique_ptr<Timer8032> timer2_;
  std::unique_ptr<serial_port8032> serial_;
  bool logging_serial_transmit_ = false;

  // While all four built peripherals are idle, the bytes of the bits their
  // idle updates read (kWiredWakeSet, when they declare just those), as
  // they were after the last update of all four: when none of those bits
  // has changed since, the four updates would change nothing (so a port bit
  // that only carries an address wakes nothing). The SFR store never
  // moves, and its bounds are 0x80..0xFF.
  static constexpr int kQuietBytes = kWiredWakeSet.count;
  bool quiet_ = false;
  bool quiet_possible_ = false;
  uint8_t quiet_value_[kQuietBytes] = {};
  void take_quiet_set();
  bool quiet_inputs_unchanged() const;
  void take_quiet_inputs();
  template <class T0, class T1, class T2>
  void update_built(uint8_t opcode, const T0& t0, const T1& t1, const T2& t2);
};
