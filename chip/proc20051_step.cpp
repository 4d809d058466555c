// The per-instruction path of the chip, in one unit so the compiler can
// take the peripheral updates and the interrupt check into the step: the
// order of the step, the stimulus events, and the interrupt check with its
// request scan, priority gate, blocking rules, selection and entry.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "arcnet/simulatie_netwerk_manager.h"
#include "chip/interrupt_sources.h"
#include "chip/peripheral_wiring.h"
#include "chip/proc20051.h"

using namespace sfr_address;

namespace {

constexpr uint8_t kReti = 0x32;

// What the idle updates of the four built peripherals read: their pins
// (P1, P3), modes (TMOD), run bits and overflow flags (TCON, T2CON) and the
// serial port's transmit register.
constexpr uint16_t kQuietBytes[] = {P1, P3, TMOD, TCON, T2CON, SBUF};

// Timer 2 before serial port before timer 1 ... before external interrupt 0.
uint8_t highest_source(uint8_t sources) {
  for (uint8_t bit = 0x20; bit != 0; bit >>= 1)
    if (sources & bit) return bit;
  return 0;
}

}  // namespace

void proc20051::check_interrupts(uint16_t executed_address) {
  // The chip's SFR space is 0x80..0xFF from construction on (a reset sets
  // the same bounds again) and its store never moves, so for the fixed
  // register addresses read here byte_at is the store's own byte; and for an
  // SFR address write_direct is that store plus clearing the IE/IP mark.
  uint8_t* const store = sfr.data;

  // A high pin sets the external flag; each write clears the IE/IP mark.
  // Nothing is stored that is already so: the usual step writes nothing.
  const uint8_t p3 = store[P3];
  if (p3 & 0x0C) {
    const auto tcon = static_cast<uint8_t>(store[TCON] | (p3 & 0x04 ? 0x02 : 0x00) | (p3 & 0x08));
    if (tcon != store[TCON]) store[TCON] = tcon;
    if (sfr.ie_ip_written != 0x00) sfr.ie_ip_written = 0x00;
  }

  const uint8_t ie = store[IE];
  if (ie <= 0x80) return;

  // A source counts only while its IE bit is set; request(0) would do nothing.
  const uint8_t tcon = store[TCON];
  uint8_t requests = static_cast<uint8_t>(((tcon & 0x20) >> 4) | ((tcon & 0x80) >> 4));
  // IE0 with IT0 set, or with the pin low before the instruction; IE1 alike.
  if ((tcon & 0x02) && ((tcon & 0x01) || (p3_before & 0x04) == 0)) requests |= 0x01;
  if ((tcon & 0x08) && ((tcon & 0x04) || (p3_before & 0x08) == 0)) requests |= 0x04;
  if (store[SCON] & 0x03) requests |= 0x10;
  if (store[T2CON] & 0x80) requests |= 0x20;
  requests &= ie;
  // Nothing new and nothing pending: the usual step ends here.
  if ((requests | iip.pending) == 0x00) return;
  // One request per source, lowest first, as the sources are listed.
  for (uint8_t bit = 0x01; requests != 0; bit = static_cast<uint8_t>(bit << 1)) {
    if (requests & bit) {
      iip.request(bit);
      requests &= static_cast<uint8_t>(~bit);
    }
  }

  // Nothing pending means open_requests() could only answer 0x00.
  if (iip.pending == 0x00) return;
  const uint8_t n = iip.open_requests() & ie;
  if (n == 0x00) return;

  // Only a request above the running code gets through; against a running
  // high-priority code only the high-priority requests count.
  const uint8_t ip = store[IP];
  const uint8_t r = iip.in_service;
  if (r & ip) {
    if (!(r < (ip & n))) return;
  } else if (!(r < n)) {
    return;
  }

  if (code.byte_at(executed_address) == kReti) return;
  if (sfr.ie_ip_written != 0) return;

  // Only the six sources have a vector; a stray bit set in `pending` by
  // some other caller must not start an entry.
  const uint8_t sources = n & 0x3F;
  if (sources == 0x00) return;
  uint8_t c = highest_source(sources);
  if (ip & sources) c = static_cast<uint8_t>(0x80 | highest_source(ip & sources));
  if (iip.start(c) != 0x00) return;
  enter_interrupt(c);
}

void proc20051::enter_interrupt(uint8_t c) {
  const uint8_t bit = c & 0x7F;
  const interrupt_source& source = *interrupt_source_of(bit);

  const uint16_t return_address = pc;
  pc = source.vector;
  if (source.tcon_keep != 0xFF) write_direct(TCON, static_cast<uint8_t>(read_direct(TCON) & source.tcon_keep));
  if (log_selection & bit) {
    char line[64];
    std::snprintf(line, sizeof line, source.log_format, static_cast<unsigned long>(software_clock));
    event_manager.write_line(line);
  }
  add_direct(SP, 1);
  write_indirect(read_direct(SP), static_cast<uint8_t>(return_address & 0xFF));
  add_direct(SP, 1);
  write_indirect(read_direct(SP), static_cast<uint8_t>(return_address >> 8));
}

bool proc20051::wiring_reads_only_quiet_bytes() const {
  const uint8_t* const inputs[] = {
      timer0_->t_pin.where(),  timer0_->int_pin.where(), timer0_->gate.where(),  timer0_->ct.where(),
      timer0_->tr.where(),     timer1_->t_pin.where(),   timer1_->int_pin.where(), timer1_->gate.where(),
      timer1_->ct.where(),     timer1_->tr.where(),      timer2_->t2_pin.where(), timer2_->t2ex_pin.where(),
      timer2_->tr2.where(),    serial_->sbuf.where(),    serial_->tf1.where(),    serial_->tf2.where()};
  for (const uint8_t* at : inputs) {
    bool known = false;
    for (uint16_t b : kQuietBytes) known = known || at == sfr.data + b;
    if (!known) return false;
  }
  return true;
}

bool proc20051::quiet_inputs_unchanged() const {
  static_assert(std::size(kQuietBytes) == kQuietInputs);
  // No early exit: six loads and one test.
  const uint8_t* const store = sfr.data;
  uint8_t differ = 0;
#pragma GCC unroll 6
  for (int i = 0; i < kQuietInputs; ++i) differ |= static_cast<uint8_t>(store[kQuietBytes[i]] ^ quiet_value_[i]);
  return differ == 0;
}

void proc20051::take_quiet_inputs() {
  for (int i = 0; i < kQuietInputs; ++i) quiet_value_[i] = sfr.data[kQuietBytes[i]];
}

void proc20051::update_peripherals(uint8_t opcode) {
  int i = 0;
  // The usual table, the four built peripherals, is called without dispatch;
  // the objects compared against are alive, so the test is sound.
  if (built_[0] != nullptr && std::memcmp(peripherals, built_, sizeof built_) == 0) {
    // All four idle and nothing they look at changed: nothing to do.
    if (!quiet_ || !quiet_inputs_unchanged()) {
      timer0_->update(opcode);
      const uint8_t t1 = timer1_->update(opcode);
      const uint8_t t2 = timer2_->update(opcode);
      serial_->overflows = static_cast<uint8_t>(t1 | t2 << 1);
      serial_->update(opcode);
      quiet_ = quiet_possible_ && timer0_->idle && timer1_->idle && timer2_->idle && serial_->idle;
      if (quiet_) take_quiet_inputs();
    }
    if (peripherals[4] == nullptr) return;  // the usual table ends here
    i = 4;
  } else {
    quiet_ = false;
  }
  for (; i < kPeripheralSlots && peripherals[i] != nullptr; ++i) peripherals[i]->update(opcode);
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

// Flattened: the peripheral updates and the interrupt check become one body.
[[gnu::flatten]] void proc20051::step() {
  const uint16_t executed_address = pc;
  const uint8_t opcode = instruction_cycle();
  arcnet.after_instruction(opcode);
  if (network != nullptr && network->has_due_event()) network->deliver_due_events();
  update_peripherals(opcode);
  apply_due_events();
  check_interrupts(executed_address);
  if (watcher != nullptr) watcher->after_step();
}
