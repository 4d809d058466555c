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
  iip.reset();
  arcnet.reset();
  event_manager.reopen();
}

void proc20051::build_peripherals() {
  // The previous objects go first; each new one samples its pins and flags
  // as the core reset left them.
  for (SFR*& entry : peripherals) entry = nullptr;
  timer0_.reset();
  timer1_.reset();
  timer2_.reset();
  serial_.reset();

  timer0_ = make_timer0(sfr);
  timer1_ = make_timer1(sfr);
  timer2_ = make_timer2(sfr);
  serial_ = make_serial_port(sfr);
  peripherals[kTimer0] = timer0_.get();
  peripherals[kTimer1] = timer1_.get();
  peripherals[kTimer2] = timer2_.get();
  peripherals[kSerialPort] = serial_.get();
}

void proc20051::update_peripherals(uint8_t opcode) {
  int i = 0;
  // The usual table, the four built peripherals, is called without dispatch;
  // the objects compared against are alive, so the test is sound.
  if (serial_ != nullptr && peripherals[kTimer0] == timer0_.get() &&
      peripherals[kTimer1] == timer1_.get() && peripherals[kTimer2] == timer2_.get() &&
      peripherals[kSerialPort] == serial_.get()) {
    timer0_->update(opcode);
    timer1_->update(opcode);
    timer2_->update(opcode);
    serial_->update(opcode);
    i = 4;
  }
  for (; i < kPeripheralSlots && peripherals[i] != nullptr; ++i) peripherals[i]->update(opcode);
}

void proc20051::connect(simulatie_netwerk_manager& manager) {
  network = &manager;
  manager.bind_clock(&software_clock);
}

void proc20051::apply_due_events() {
  event& e = event_manager;
  while (e.state != event::kError && e.state != event::kOpening && e.time <= software_clock) {
    // Raw stores: no IE/IP mark, no watch check.
    uint8_t& target = e.address < sfr.low ? internal_data.byte_at(e.address) : sfr.byte_at(e.address);
    switch (e.kind) {
      case 1:
      case 2:
        target = e.value;
        break;
      case 3:
        target = e.bit_value == 0 ? static_cast<uint8_t>(target & ~e.value)
                                  : static_cast<uint8_t>(target | e.value);
        break;
      default:
        break;
    }
    e.read_next();
  }
}

bool proc20051::step() {
  const uint16_t executed_address = pc;
  const uint8_t opcode = instruction_cycle();
  arcnet.after_instruction(opcode);
  if (network != nullptr) network->deliver_due_events();
  update_peripherals(opcode);
  apply_due_events();
  check_interrupts(executed_address);
  return false;
}
