// The serial port at the level of its pins: a byte written to SBUF is shifted
// out on TXD (P3 bit 1) and a byte is assembled from the levels RXD (P3 bit 0)
// shows at its sampling points, clocked by the overflow flags of timer 1 or 2.
#pragma once

#include <cstdint>

#include "periph/sfr.h"

class serial_port8032 final : public SFR {
 public:
  static constexpr int kHistory = 10;

  uint8_t sbuf_before = 0;  // SBUF at the end of the previous update
  uint8_t tx_tick = 0;      // ticks this update: bit 0 timer 1, bit 1 timer 2
  uint8_t tx_shift = 0;     // the byte being sent
  uint8_t tx_bits = 0;      // bits still to send (0 when idle)
  uint8_t tx_phase = 0;     // ticks left in the current bit
  uint8_t rx_tick = 0;
  uint8_t rx_shift = 0;  // the byte being received
  uint8_t rx_bits = 0;   // bit position of the receiver, counting down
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

  serial_port8032(byte_index sbuf_, bit_index sm0_, bit_index sm1_, bit_index sm2_,
                  bit_index ren_, bit_index tb8_, bit_index rb8_, bit_index ti_, bit_index ri_,
                  bit_index pcon6_, bit_index pcon7_, bit_index rxd_pin_, bit_index txd_pin_,
                  bit_index tf1_, bit_index tf2_, bit_index tclk_, bit_index rclk_);

  uint8_t update(uint8_t opcode) override;

 private:
  // As wired on the chip SM0 and SM1 share SCON, and TF2, TCLK and RCLK
  // share T2CON: an update then reads each byte once.
  bool one_mode_byte_ = false;
  bool one_timer2_byte_ = false;

  static void push(uint8_t (&history)[kHistory], uint8_t byte);
  void update_rate_latches();
  void transmit(unsigned mode);
  void receive(unsigned mode);
};

// Inline, so the chip's step can take the whole update into its own body.
inline uint8_t serial_port8032::update(uint8_t) {
  // The port writes only SBUF, TI, RB8, RI and TXD, none of the bits read
  // here from a byte taken once.
  const uint8_t scon = sm0.byte();
  const uint8_t sm1_bit = one_mode_byte_ ? scon & sm1.mask : sm1.test();
  const unsigned mode = (sm1_bit ? 1u : 0u) + ((scon & sm0.mask) ? 2u : 0u);

  // A changed SBUF means the program wrote a byte: take it for sending and
  // give SBUF its previous content back, as a read returns the receive side.
  uint8_t now = sbuf.read();
  if (now != sbuf_before) {
    tx_shift = now;
    sbuf.write(sbuf_before);
    now = sbuf_before;
    tx_bits = mode == 0 ? 8 : mode == 1 ? 10 : 11;
  }

  // A tick is an overflow flag going from 0 to 1 since the previous update.
  // The port never writes TCON or T2CON, so these levels are also the ones
  // kept for the next update.
  const uint8_t tf1_now = tf1.test();
  const uint8_t t2con = tf2.byte();
  const uint8_t tf2_now = t2con & tf2.mask;
  uint8_t t1 = (tf1_now && !tf1_before) ? 0x01 : 0x00;
  uint8_t t2 = (tf2_now && !tf2_before) ? 0x02 : 0x00;
  if (overflow_clock) {
    t1 = overflows & 0x01;
    t2 = overflows & 0x02;
  }
  tx_tick = 0;
  rx_tick = 0;
  if (t1 | t2) {
    const bool one = one_timer2_byte_;
    tx_tick = (one ? t2con & tclk.mask : tclk.test()) ? t2 : t1;
    rx_tick = (one ? t2con & rclk.mask : rclk.test()) ? t2 : t1;
  }
  if (tx_rate_latch != 1 || rx_rate_latch != 1) update_rate_latches();

  // Modes 1 and 3 move only on a tick.
  if (tx_bits != 0 && (tx_tick != 0 || mode == 0 || mode == 2)) transmit(mode);
  if (rx_tick != 0 && (mode == 1 || mode == 3)) {
    receive(mode);
    now = sbuf.read();  // the receiver may have stored a byte
  }

  sbuf_before = now;
  tf1_before = tf1_now;
  tf2_before = tf2_now;
  return 0;
}
