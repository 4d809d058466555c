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
  timer0_ = timer1_ = nullptr;
  timer2_ = nullptr;
  serial_ = nullptr;
  for (auto& entry : peripherals) entry.reset();

  auto t0 = make_timer0(sfr);
  auto t1 = make_timer1(sfr);
  auto t2 = make_timer2(sfr);
  auto sp = make_serial_port(sfr);
  timer0_ = t0.get();
  timer1_ = t1.get();
  timer2_ = t2.get();
  serial_ = sp.get();
  peripherals[kTimer0] = std::move(t0);
  peripherals[kTimer1] = std::move(t1);
  peripherals[kTimer2] = std::move(t2);
  peripherals[kSerialPort] = std::move(sp);
}

void proc20051::update_peripherals(uint8_t opcode) {
  int i = 0;
  // The usual table: the four built peripherals, called without dispatch.
  if (peripherals[kTimer0].get() == timer0_ && peripherals[kTimer1].get() == timer1_ &&
      peripherals[kTimer2].get() == timer2_ && peripherals[kSerialPort].get() == serial_ &&
      serial_ != nullptr) {
    timer0_->update(opcode);
    timer1_->update(opcode);
    timer2_->update(opcode);
    serial_->update(opcode);
    i = 4;
  }
  for (; i < kPeripheralSlots && peripherals[i]; ++i) peripherals[i]->update(opcode);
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
