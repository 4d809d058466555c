// The per-instruction path of the chip, in one unit so the compiler can
// take the ARCNET controller's quiet case, the peripheral updates and the
// interrupt check into the step: the order of the step, the quiet cache of
// the peripherals and the stimulus events.
#include "arcnet/simulatie_netwerk_manager.h"
#include "chip/peripheral_wiring.h"
#include "chip/proc20051.h"

void proc20051::take_quiet_set() {
  quiet_ = false;
  wake_bytes bytes;
  quiet_possible_ = timer0_->add_wake_bytes(bytes) && timer1_->add_wake_bytes(bytes) &&
                    timer2_->add_wake_bytes(bytes) && serial_->add_wake_bytes(bytes) &&
                    bytes.count == kWiredWakeSet.count;
  for (int i = 0; quiet_possible_ && i < bytes.count; ++i)
    quiet_possible_ = bytes.at[i] == &sfr.byte_at(kWiredWakeSet.at[i]) && bytes.mask[i] == kWiredWakeSet.mask[i];
}

bool proc20051::quiet_inputs_unchanged() const {
  // No early exit: a few loads and one test.
  const uint8_t* const store = sfr.data;
  uint8_t differ = 0;
#pragma GCC unroll 8
  for (int i = 0; i < kQuietBytes; ++i)
    differ |= static_cast<uint8_t>((store[kWiredWakeSet.at[i]] ^ quiet_value_[i]) & kWiredWakeSet.mask[i]);
  return differ == 0;
}

void proc20051::take_quiet_inputs() {
  for (int i = 0; i < kQuietBytes; ++i) quiet_value_[i] = sfr.data[kWiredWakeSet.at[i]];
}

// The four built peripherals in their order, the timers through `t0`, `t1`
// and `t2`: their references, or (as the chip wired them) their fixed
// places in the store.
template <class T0, class T1, class T2>
void proc20051::update_built(uint8_t opcode, const T0& t0, const T1& t1, const T2& t2) {
  timer0_->update_through(t0, opcode);
  const uint8_t o1 = timer1_->update_through(t1, opcode);
  const uint8_t o2 = timer2_->update_through(t2, opcode);
  serial_->overflows = static_cast<uint8_t>(o1 | o2 << 1);
  serial_->update(opcode);
}

void proc20051::update_peripherals(uint8_t opcode) {
  // The usual table, the four built peripherals, is called without dispatch.
  if (peripherals.starts_with_built()) {
    // All four idle and nothing they look at changed: nothing to do.
    if (!quiet_ || !quiet_inputs_unchanged()) {
      if (shortcuts)
        update_built(opcode, wired_timer_bits<wiring::kTimer0>{{sfr.data}},
                     wired_timer_bits<wiring::kTimer1>{{sfr.data}}, wired_timer2_bits<wiring::kTimer2>{{sfr.data}});
      else
        update_built(opcode, timer0_->bits(), timer1_->bits(), timer2_->bits());
      quiet_ = timer0_->idle && timer1_->idle && timer2_->idle && serial_->idle && quiet_possible_ && shortcuts;
      if (quiet_) take_quiet_inputs();
    }
  } else {
    quiet_ = false;
  }
  const int rest = peripherals.dispatched_from();
  if (rest != peripheral_table::kSlots) peripherals.update_from(rest, opcode);
}

void proc20051::apply_due_events() {
  event& e = event_manager;
  while (e.holds_event() && e.time <= software_clock) {
    // Raw stores: no IE/IP mark, no watch check.
    uint8_t& target = e.address < sfr.low ? internal_data.byte_at(e.address) : sfr.byte_at(e.address);
    switch (e.kind) {
      case 1:
      case 2: target = e.value; break;
      case 3:
        target = e.bit_value == 0 ? static_cast<uint8_t>(target & ~e.value) : static_cast<uint8_t>(target | e.value);
        break;
      default: break;
    }
    e.read_next();
  }
}

// Flattened: the peripheral updates and the interrupt check become one body.
[[gnu::flatten]] void proc20051::step() {
  const uint16_t executed_address = pc;
  const uint8_t opcode = instruction_cycle();
  if (shortcuts)
    arcnet.after_instruction_if_changed(opcode);
  else
    arcnet.after_instruction(opcode);
  // The network changes only its own nodes, never this controller.
  if (network != nullptr && network->has_due_event()) network->deliver_due_events();
  update_peripherals(opcode);
  apply_due_events();
  if (check_interrupts(executed_address) && profile.interrupt_entry_lcall) count_entry_lcall();
  if (watcher != nullptr) watcher->after_step();
}

// After the entry has pushed the return address, the hardware LCALL's two
// cycles go on the clock and through the peripherals (timers 0, 1, 2, then
// the serial port on their overflows), as a further two-cycle instruction of
// this step would; events and the network see the new clock from the next
// step on.
void proc20051::count_entry_lcall() {
  constexpr uint8_t kLcall = 0x12;
  software_clock += instruction_info[kLcall].cycles;
  update_peripherals(kLcall);
}
