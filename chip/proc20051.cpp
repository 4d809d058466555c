/*
 * Resets the chip, builds its peripherals and attaches the transmit log and the network. Each
 * reset replaces the peripheral objects, so settings that must outlast them stay in the chip and
 * are handed to the new ones.
 */
#include "chip/proc20051.h"

#include "arcnet/simulatie_netwerk_manager.h"
#include "chip/peripheral_wiring.h"

proc20051::proc20051() : arcnet(external_data, sfr, internal_data) {}

proc20051::~proc20051() = default;

void proc20051::reset() {
  processor::reset();
  arcnet.store_image();
  build_peripherals();
  ++reset_count;
  iip.reset();
  arcnet.reset();
  event_manager.reopen();
}

void proc20051::build_peripherals() {
  // The previous objects go first; each new one samples its pins and flags
  // as the core reset left them.
  peripherals.rebuild({nullptr, nullptr, nullptr, nullptr});
  // The table was emptied first, so it holds no pointer to an object freed here.
  timer0_.reset();
  timer1_.reset();
  timer2_.reset();
  serial_.reset();

  timer0_ = make_timer0(sfr);
  timer1_ = make_timer1(sfr);
  timer2_ = make_timer2(sfr);
  serial_ = make_serial_port(sfr);
  serial_->overflow_clock = serial_clock_overflow;
  serial_->transmit_log = logging_serial_transmit_ ? &serial_transmit_log : nullptr;
  static_assert(kTimer0 == 0 && kTimer1 == 1 && kTimer2 == 2 && kSerialPort == 3);
  peripherals.rebuild({timer0_.get(), timer1_.get(), timer2_.get(), serial_.get()});
  take_quiet_set();
}

void proc20051::log_serial_transmit(bool on) {
  logging_serial_transmit_ = on;
  // Before the first reset there is no port; the flag is kept and build_peripherals applies it.
  if (serial_) serial_->transmit_log = on ? &serial_transmit_log : nullptr;
}

void proc20051::connect(simulatie_netwerk_manager& manager) {
  network = &manager;
  manager.bind_clock(&software_clock);
}
