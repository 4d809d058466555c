/*
 * Resets the processor together with its peripherals, which are built anew each time. The core
 * reset has to come first, because the new timers sample their pins from the registers as it
 * leaves them. build_peripherals() also gathers the distinct bytes that hold the timer and serial
 * inputs.
 */
#include "periph/proc20051.h"

#include "arcnet/simulatie_netwerk_manager.h"
#include "periph/peripheral_wiring.h"

proc20051* the_processor = nullptr;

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
  for (SFR*& entry : peripherals) entry = nullptr;
  // The table entries were nulled above, so none points at a freed object.
  timer0_.reset();
  timer1_.reset();
  timer2_.reset();
  serial_.reset();

  timer0_ = make_timer0(sfr);
  timer1_ = make_timer1(sfr);
  timer2_ = make_timer2(sfr);
  serial_ = make_serial_port(sfr);
  serial_->overflow_clock = serial_clock_overflow;
  peripherals[kTimer0] = timer0_.get();
  peripherals[kTimer1] = timer1_.get();
  peripherals[kTimer2] = timer2_.get();
  peripherals[kSerialPort] = serial_.get();

  quiet_ = false;
  // Without this a second reset would append to the old list.
  quiet_count_ = 0;
  for (Timer* t : {timer0_.get(), timer1_.get()}) {
    for (const bit_index* b : {&t->t_pin, &t->int_pin, &t->gate, &t->ct, &t->tr}) add_quiet_input(b->where());
  }
  for (const bit_index* b : {&timer2_->t2_pin, &timer2_->t2ex_pin, &timer2_->tr2}) add_quiet_input(b->where());
  add_quiet_input(serial_->sbuf.where());
  add_quiet_input(serial_->tf1.where());
  add_quiet_input(serial_->tf2.where());
}

void proc20051::add_quiet_input(const uint8_t* at) {
  // Bits often share a byte, as GATE and C/T do in TMOD, so the 16 calls usually leave fewer
  // entries.
  for (int i = 0; i < quiet_count_; ++i)
    if (quiet_at_[i] == at) return;
  quiet_at_[quiet_count_++] = at;
}

void proc20051::connect(simulatie_netwerk_manager& manager) {
  network = &manager;
  manager.bind_clock(&software_clock);
}

