#include "serial/serial_line.h"

#include "chip/peripheral_wiring.h"

using namespace sfr_address;

const char* const serial_line::kStallNotice =
    "the firmware waits for TI, but the serial clock ticks only when TF1 (or TF2) goes from 0 to 1 and "
    "the flag stays set: nothing is sent (--serial-clock=overflow takes every overflow as a tick)";

serial_line::serial_line(proc20051& chip, serial_sink* sink) : chip_(chip), sfr_(chip.sfr.data), sink_(sink) {
  catch_up();
}

void serial_line::catch_up() {
  resets_seen_ = chip_.reset_count;
  frames_seen_ = chip_.serial_port() != nullptr ? chip_.serial_port()->tx_frames : 0;
}

void serial_line::queue(uint8_t byte, bool ninth) {
  // Drop what has been sent before growing, so a long session stays small.
  if (head_ != 0 && head_ == queue_.size()) {
    queue_.clear();
    head_ = 0;
  }
  queue_.push_back(static_cast<uint16_t>(byte | (ninth ? 0x100 : 0)));
}

bool serial_line::level(unsigned bit) const {
  if (bit == 0) return false;  // start bit
  if (bit <= 8) return ((frame_ >> (bit - 1)) & 1) != 0;  // data, least significant first
  if (bit == 9 && bits_ == 11) return (frame_ & 0x100) != 0;  // ninth bit in mode 3
  return true;  // stop bit
}

// The receiver takes a start bit only when idle with its phase run out; in
// any other state a frame would not line up with its sampling points.
bool serial_line::receiver_ready(const serial_port8032& port, unsigned mode) const {
  if (mode != 1 && mode != 3) return false;
  const uint8_t state = mode == 1 ? port.rx_state_mode1 : port.rx_state_mode3;
  return port.rx_phase == 0 && (state == 0 || state == 5) && port.ren.test() && !port.ri.test() &&
         port.rx_rate_latch == 1;
}

void serial_line::step_slow(const serial_port8032* port) {
  if (chip_.reset_count != resets_seen_) {  // built anew by a reset: whatever was on the wire is gone
    resets_seen_ = chip_.reset_count;
    frames_seen_ = 0;  // a new port counts from 0, perhaps already 1 after this step
    active_ = false;
    stalled_ = false;
  }
  if (port == nullptr) return;

  if (port->tx_frames != frames_seen_) {
    frames_seen_ = port->tx_frames;
    if (sink_ != nullptr) sink_->serial_byte(port->tx_history[serial_port8032::kHistory - 1]);
  }

  const unsigned mode = scon_mode();
  if (active_) {
    if (port->rx_tick != 0 && ++ticks_ == 16) {
      ticks_ = 0;
      if (++bit_ == bits_) {
        active_ = false;  // the stop bit has had its 16 ticks; the pin stays high
        return;
      }
    }
  } else {
    if (head_ == queue_.size() || chip_.software_clock < start_at_ || !receiver_ready(*port, mode)) return;
    frame_ = queue_[head_++];
    bits_ = mode == 1 ? 10 : 11;
    bit_ = 0;
    ticks_ = 0;
    active_ = true;
  }
  uint8_t& p3 = chip_.sfr.data[P3];
  level_ = level(bit_) ? 1 : 0;
  p3 = level_ ? static_cast<uint8_t>(p3 | 0x01) : static_cast<uint8_t>(p3 & ~0x01);
}

void serial_line::look_for_stall(const serial_port8032& port) {
  stall_countdown_ = kStallLook;
  if (!notice_given_) watch_for_stall(port, scon_mode());
}

// A transmission under way in mode 1 or 3, TI clear, the flag that clocks
// the transmitter set with its timer running, and the transmission no
// further than when that was first seen, for a long time: the flag-edge
// clock will never tick again unless the firmware clears the flag.
void serial_line::watch_for_stall(const serial_port8032& port, unsigned mode) {
  const uint8_t* s = chip_.sfr.data;
  bool stuck = false;
  if (!port.overflow_clock && port.tx_bits != 0 && (mode == 1 || mode == 3) && (s[SCON] & 0x02) == 0) {
    const bool timer2 = (s[T2CON] & 0x10) != 0;
    stuck = timer2 ? (s[T2CON] & 0x80) != 0 && (s[T2CON] & 0x04) != 0 : (s[TCON] & 0x80) != 0 && (s[TCON] & 0x40) != 0;
  }
  const uint16_t position = static_cast<uint16_t>(port.tx_bits << 8 | port.tx_phase);
  if (!stuck || (stalled_ && position != stall_position_) || port.tx_frames != stall_frames_) {
    stalled_ = false;
    stall_frames_ = port.tx_frames;
    if (!stuck) return;
  }
  if (!stalled_) {
    stalled_ = true;
    stall_since_ = chip_.software_clock;
    stall_position_ = position;
    return;
  }
  if (chip_.software_clock - stall_since_ < kStallCycles) return;
  notice_given_ = true;
  if (sink_ != nullptr) sink_->serial_notice(kStallNotice);
}
