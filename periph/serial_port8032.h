// The serial port at the level of its pins: a byte written to SBUF is shifted
// out on TXD (P3 bit 1) and a byte is assembled from the levels RXD (P3 bit 0)
// shows at its sampling points, clocked by the overflow flags of timer 1 or 2.
#pragma once

#include <cstdint>
#include <string>

#include "periph/sfr.h"

class serial_port8032 final : public SFR {
 public:
  static constexpr int kHistory = 10;

  uint8_t sbuf_before = 0;  // SBUF at the end of the previous update
  uint8_t tx_tick = 0;  // ticks this update: bit 0 timer 1, bit 1 timer 2
  uint8_t tx_shift = 0;  // the byte being sent
  uint8_t tx_bits = 0;  // bits still to send (0 when idle)
  uint8_t tx_phase = 0;  // ticks left in the current bit
  uint8_t rx_tick = 0;
  uint8_t rx_shift = 0;  // the byte being received
  uint8_t rx_bits = 0;  // bit position of the receiver, counting down
  uint8_t rx_phase = 0;  // ticks left to the next sampling point / bit boundary
  uint8_t rx_state_mode1 = 0;  // 0 idle, 10 receiving, 5 byte finished
  uint8_t rx_state_mode3 = 0;
  uint8_t tx_history[kHistory] = {};  // oldest first
  uint8_t rx_history[kHistory] = {};
  uint8_t tf1_before = 0;
  uint8_t tf2_before = 0;
  // Bit-rate latches, 0 when built: a side in mode 1 or 3 moves only while
  // its latch is 1 (see update).
  uint8_t tx_rate_latch = 0;
  uint8_t rx_rate_latch = 0;
  // Frames finished by the transmitter since the port was built, so an
  // observer can tell a new byte in tx_history from an old one.
  uint32_t tx_frames = 0;
  // With overflow_clock set, every timer overflow is a tick whether or not
  // its flag was cleared; the chip puts each step's overflows (bit 0 timer
  // 1, bit 1 timer 2) into `overflows` before the update.
  bool overflow_clock = false;
  uint8_t overflows = 0;
  // Every finished frame's byte is appended here when set, the newest
  // kTransmitLogCap bytes at most.
  std::string* transmit_log = nullptr;
  static constexpr size_t kTransmitLogCap = size_t{1} << 20;

  byte_index sbuf;
  bit_index sm0, sm1, sm2, ren, tb8, rb8, ti, ri;
  bit_index txd_pin;
  bit_index rxd_pin;
  bit_index tf1;
  bit_index tf2;
  bit_index pcon6;
  bit_index pcon7;  // wired, never read
  bit_index tclk;
  bit_index rclk;

  serial_port8032(byte_index sbuf_, bit_index sm0_, bit_index sm1_, bit_index sm2_, bit_index ren_, bit_index tb8_,
                  bit_index rb8_, bit_index ti_, bit_index ri_, bit_index pcon6_, bit_index pcon7_, bit_index rxd_pin_,
                  bit_index txd_pin_, bit_index tf1_, bit_index tf2_, bit_index tclk_, bit_index rclk_);

  uint8_t update(uint8_t opcode) override;
  // SBUF and the timers' overflow flags; an idle port's own state (nothing
  // being sent, the rate latches settled) does not change while it stays so.
  bool add_wake_bytes(wake_bytes& bytes) const override { return bytes.add(sbuf) && bytes.add(tf1) && bytes.add(tf2); }

  // True after an update with nothing to send and no tick (below): until
  // SBUF, TF1 or TF2 changes, the next update changes nothing.
  bool idle = false;

 private:
  static void push(uint8_t (&history)[kHistory], uint8_t byte);
  uint8_t ticks(uint8_t tf1_now, uint8_t tf2_now) const;
  // The update once something is going on: a byte written to SBUF, a tick,
  // a byte to send in mode 0 or 2, or a rate latch still following its
  // inputs.
  void busy_update(uint8_t sbuf_now, uint8_t tf1_now, uint8_t tf2_now);
  bool receiver_waits(unsigned mode) const;
  void update_rate_latches();
  void log_frame();
  void transmit(unsigned mode);
  void receive(unsigned mode);
};

// Inline, so the chip's step can take the whole update into its own body.
inline uint8_t serial_port8032::update(uint8_t) {
  const uint8_t now = sbuf.read();
  const uint8_t tf1_now = tf1.test();
  const uint8_t tf2_now = tf2.test();
  // No byte written, the latches settled and no tick for either side: a
  // byte being sent in mode 1 or 3 (SM1 set) only waits for its next tick,
  // and an idle port stays idle. Then only the flags' levels are followed,
  // and nothing is stored that is already so.
  if (now == sbuf_before && tx_rate_latch == 1 && rx_rate_latch == 1 && ticks(tf1_now, tf2_now) == 0 &&
      (tx_bits == 0 || sm1.test() != 0)) {
    if (tx_tick != 0) tx_tick = 0;
    if (rx_tick != 0) rx_tick = 0;
    if (tf1_before != tf1_now) tf1_before = tf1_now;
    if (tf2_before != tf2_now) tf2_before = tf2_now;
    idle = tx_bits == 0;
    return 0;
  }
  idle = false;
  busy_update(now, tf1_now, tf2_now);
  return 0;
}

// Bit 0 a tick of timer 1, bit 1 of timer 2: a flag going from 0 to 1
// since the previous update, or with overflow_clock every overflow.
inline uint8_t serial_port8032::ticks(uint8_t tf1_now, uint8_t tf2_now) const {
  if (overflow_clock) return overflows & 0x03;
  return static_cast<uint8_t>(((tf1_now && !tf1_before) ? 0x01 : 0x00) | ((tf2_now && !tf2_before) ? 0x02 : 0x00));
}

// A tick the receiver would take without changing anything: it has its
// frame length and no finished byte to re-arm from, and is either held
// (REN clear, RI set) or waiting for a start bit while RXD is high.
inline bool serial_port8032::receiver_waits(unsigned mode) const {
  const uint8_t f = mode == 1 ? 10 : 11;
  const uint8_t state = mode == 1 ? rx_state_mode1 : rx_state_mode3;
  if (rx_rate_latch != 1) return true;
  if (rx_bits == 0 || (rx_phase == 0 && state == 5)) return false;
  if (!ren.test() || ri.test()) return true;
  return state == 0 && rx_phase == 0 && rx_bits == f && rxd_pin.test() != 0;
}
