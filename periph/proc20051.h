// The simulated chip: the 8032 core with timers 0, 1 and 2, the serial port,
// the interrupt system and the local ARCNET controller, advanced together one
// instruction at a time by step().
#pragma once

#include <cstdint>
#include <memory>

#include "arcnet/contr20010.h"
#include "core/processor.h"
#include "periph/Timer.h"
#include "periph/Timer8032.h"
#include "periph/serial_port8032.h"
#include "periph/sfr.h"

class simulatie_netwerk_manager;

class proc20051 final : public processor {
 public:
  static constexpr int kPeripheralSlots = 80;
  // Fixed entries: the serial information view relies on entry 3.
  static constexpr int kTimer0 = 0, kTimer1 = 1, kTimer2 = 2, kSerialPort = 3;

  // In update order, ended by the first empty entry; rebuilt by every reset.
  std::unique_ptr<SFR> peripherals[kPeripheralSlots];
  contr20010 arcnet;
  // The simulated network whose due events each step delivers; none in a
  // bare chip (tests, benchmarks).
  simulatie_netwerk_manager* network = nullptr;

  proc20051();
  ~proc20051() override;

  // Core reset, then the ARCNET image, the peripherals, the interrupt record,
  // the ARCNET controller and the input event file, in that order.
  void reset() override;

  // One instruction and everything that follows from it. The result carries
  // no information.
  bool step();

  void build_peripherals();
  void update_peripherals(uint8_t opcode);
  void check_interrupts(uint16_t executed_address);

  // Hooks the network into the step and lets it run on this chip's clock.
  void connect(simulatie_netwerk_manager& manager);

  // The peripherals as built by the last reset (null before the first one).
  Timer* timer0() const { return timer0_; }
  Timer* timer1() const { return timer1_; }
  Timer8032* timer2() const { return timer2_; }
  serial_port8032* serial_port() const { return serial_; }

 private:
  void apply_due_events();
  void enter_interrupt(uint8_t code);

  // Typed views of entries 0 to 3, so the step calls the final classes
  // directly while the table keeps the ownership.
  Timer* timer0_ = nullptr;
  Timer* timer1_ = nullptr;
  Timer8032* timer2_ = nullptr;
  serial_port8032* serial_ = nullptr;
};

// The one chip of the program, set at start-up.
extern proc20051* the_processor;
