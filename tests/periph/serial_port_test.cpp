// The serial port on a bare SFR space: pin-level transmit and receive in the
// four modes, the clock sources and the rate latches.
#include <gtest/gtest.h>

#include <vector>

#include "chip/peripheral_wiring.h"
#include "tests/periph/sfr_space.h"

using namespace sfr_address;

namespace {

constexpr uint8_t TI = 0x02, RI = 0x01, RB8 = 0x04, TB8 = 0x08, REN = 0x10, SM2 = 0x20;
constexpr uint8_t MODE0 = 0x00, MODE1 = 0x40, MODE2 = 0x80, MODE3 = 0xC0;

struct serial_rig {
  sfr_space m;
  std::unique_ptr<serial_port8032> port = make_serial_port(m.sfr);

  int txd() { return (m[P3] & 0x02) ? 1 : 0; }
  void set_rxd(int level) { m[P3] = static_cast<uint8_t>(level ? m[P3] | 0x01 : m[P3] & ~0x01); }
  void update() { port->update(kOneCycle); }
  // One timer-1 overflow: TF1 must be seen at 0 before it counts again.
  void tick_t1() {
    m[TCON] &= 0x7F;
    update();
    m[TCON] |= 0x80;
    update();
  }
  void tick_t2() {
    m[T2CON] &= 0x7F;
    update();
    m[T2CON] |= 0x80;
    update();
  }
  // Ticks needed until TI comes up, recording TXD after each tick.
  std::vector<int> send_levels(int max_ticks) {
    std::vector<int> levels;
    for (int i = 0; i < max_ticks && !(m[SCON] & TI); ++i) {
      tick_t1();
      levels.push_back(txd());
    }
    return levels;
  }
  // Drives RXD with a frame, 16 ticks per bit, after a few idle ticks.
  void receive_frame(const std::vector<int>& bits) {
    for (int i = 0; i < 3; ++i) {
      set_rxd(1);
      tick_t1();
    }
    for (int b : bits)
      for (int i = 0; i < 16; ++i) {
        set_rxd(b);
        tick_t1();
      }
    set_rxd(1);
    for (int i = 0; i < 20; ++i) tick_t1();
  }
};

std::vector<int> frame(uint8_t byte, int ninth = -1, int stop = 1) {
  std::vector<int> bits{0};
  for (int i = 0; i < 8; ++i) bits.push_back((byte >> i) & 1);
  if (ninth >= 0) bits.push_back(ninth);
  bits.push_back(stop);
  return bits;
}

// The level TXD should show after tick t (1-based) of a frame whose start
// bit goes out at tick `first`.
int expected_txd(const std::vector<int>& bits, int first, int t) {
  if (t < first) return 1;
  const size_t bit = static_cast<size_t>((t - first) / 16);
  return bit < bits.size() ? bits[bit] : 1;
}

TEST(SerialPort, Mode1SendsBitByBitOnTxd) {
  serial_rig r;
  r.m[SCON] = MODE1;
  r.m[SBUF] = 0x41;
  r.update();
  EXPECT_EQ(r.m[SBUF], 0x00);  // reads the previous content again
  EXPECT_EQ(r.port->tx_shift, 0x41);
  EXPECT_EQ(r.port->tx_bits, 10);

  const std::vector<int> levels = r.send_levels(400);
  const std::vector<int> bits = frame(0x41);
  ASSERT_EQ(levels.size(), 1u + 9 * 16);  // TI with the stop bit
  for (size_t i = 0; i < levels.size(); ++i)
    EXPECT_EQ(levels[i], expected_txd(bits, 1, static_cast<int>(i) + 1)) << "tick " << i + 1;
  EXPECT_EQ(r.m[SCON] & TI, TI);
  EXPECT_EQ(r.port->tx_history[9], 0x41);
  EXPECT_EQ(r.port->tx_shift, 0xFF);
  EXPECT_EQ(r.port->tx_bits, 0);

  // The next byte waits for TI, then starts at the sixteenth tick after the
  // write because the stop bit left the phase at 15.
  r.m[SBUF] = 0x00 ^ 0x5A;
  r.update();
  r.tick_t1();
  EXPECT_EQ(r.txd(), 1);  // held by TI
  r.m[SCON] = MODE1;
  const std::vector<int> next = r.send_levels(400);
  const std::vector<int> bits2 = frame(0x5A);
  ASSERT_EQ(next.size(), 16u + 9 * 16);
  for (size_t i = 0; i < next.size(); ++i)
    EXPECT_EQ(next[i], expected_txd(bits2, 16, static_cast<int>(i) + 1)) << "tick " << i + 1;
  EXPECT_EQ(r.port->tx_history[8], 0x41);
  EXPECT_EQ(r.port->tx_history[9], 0x5A);
}

TEST(SerialPort, WritingTheSameValueStartsNothing) {
  serial_rig r;
  r.m[SCON] = MODE1;
  r.m[SBUF] = 0x00;
  r.update();
  EXPECT_EQ(r.port->tx_bits, 0);
}

TEST(SerialPort, Mode3SendsTb8AsNinthBit) {
  for (int tb8 : {0, 1}) {
    serial_rig r;
    r.m[SCON] = static_cast<uint8_t>(MODE3 | (tb8 ? TB8 : 0));
    r.m[P3] = 0xFF;
    r.m[SBUF] = 0xC3;
    r.update();
    const std::vector<int> levels = r.send_levels(400);
    const std::vector<int> bits = frame(0xC3, tb8);
    ASSERT_EQ(levels.size(), 1u + 10 * 16);
    for (size_t i = 0; i < levels.size(); ++i)
      EXPECT_EQ(levels[i], expected_txd(bits, 1, static_cast<int>(i) + 1)) << "tb8 " << tb8 << " tick " << i + 1;
  }
}

TEST(SerialPort, Modes0And2FinishInTheSameUpdate) {
  for (uint8_t mode : {MODE0, MODE2}) {
    serial_rig r;
    r.m[SCON] = mode;
    r.m[P3] = 0xFD;  // TXD low: must stay as it is
    r.m[SBUF] = 0x99;
    r.update();
    EXPECT_EQ(r.m[SCON] & TI, TI);
    EXPECT_EQ(r.port->tx_history[9], 0x99);
    EXPECT_EQ(r.port->tx_bits, 0);
    EXPECT_EQ(r.port->tx_shift, 0);
    EXPECT_EQ(r.m[P3], 0xFD);
    // Modes 0 and 2 receive nothing.
    r.m[SCON] = static_cast<uint8_t>(mode | REN);
    r.receive_frame(frame(0x55));
    EXPECT_EQ(r.m[SCON] & RI, 0);
    EXPECT_EQ(r.port->rx_history[9], 0x00);
  }
}

TEST(SerialPort, Mode1ReceivesAByte) {
  serial_rig r;
  r.m[SCON] = MODE1 | REN;
  r.receive_frame(frame(0x55));
  EXPECT_EQ(r.m[SCON] & RI, RI);
  EXPECT_EQ(r.m[SBUF], 0x55);
  EXPECT_EQ(r.port->rx_history[9], 0x55);
  EXPECT_EQ(r.port->tx_bits, 0);  // the received byte starts no transmission
  EXPECT_EQ(r.port->sbuf_before, 0x55);
}

TEST(SerialPort, HighRxdAtMiddleOfStartBitIsAFalseStart) {
  serial_rig r;
  r.m[SCON] = MODE1 | REN;
  for (int i = 0; i < 5; ++i) {
    r.set_rxd(0);
    r.tick_t1();
  }
  EXPECT_EQ(r.port->rx_state_mode1, 10);
  r.set_rxd(1);
  for (int i = 0; i < 200; ++i) r.tick_t1();
  EXPECT_EQ(r.port->rx_state_mode1, 0);
  EXPECT_EQ(r.m[SCON] & RI, 0);
  EXPECT_EQ(r.port->rx_history[9], 0x00);
}

TEST(SerialPort, LowStopBitDropsTheByteAndReArms) {
  serial_rig r;
  r.m[SCON] = MODE1 | REN;
  r.receive_frame(frame(0x55, -1, 0));
  EXPECT_EQ(r.m[SCON] & RI, 0);
  EXPECT_EQ(r.m[SBUF], 0x00);
  EXPECT_EQ(r.port->rx_history[9], 0x00);
  r.receive_frame(frame(0x3C));
  EXPECT_EQ(r.m[SCON] & RI, RI);
  EXPECT_EQ(r.m[SBUF], 0x3C);
}

TEST(SerialPort, Mode3Sm2FiltersOnNinthBit) {
  serial_rig r;
  r.m[SCON] = MODE3 | REN | SM2;
  r.receive_frame(frame(0x12, 0));
  EXPECT_EQ(r.m[SCON] & RI, 0);
  EXPECT_EQ(r.m[SCON] & RB8, 0);
  EXPECT_EQ(r.m[SBUF], 0x12);  // stored all the same
  EXPECT_EQ(r.port->rx_history[9], 0x12);

  r.receive_frame(frame(0x34, 1));
  EXPECT_EQ(r.m[SCON] & RI, RI);
  EXPECT_EQ(r.m[SCON] & RB8, RB8);
  EXPECT_EQ(r.m[SBUF], 0x34);

  serial_rig plain;
  plain.m[SCON] = MODE3 | REN;
  plain.receive_frame(frame(0x56, 0));
  EXPECT_EQ(plain.m[SCON] & RI, RI);
  EXPECT_EQ(plain.m[SBUF], 0x56);
}

TEST(SerialPort, ReceiverIgnoresRxdWithoutRenAndWaitsForRi) {
  serial_rig r;
  r.m[SCON] = MODE1;
  r.receive_frame(frame(0x55));
  EXPECT_EQ(r.m[SBUF], 0x00);
  EXPECT_EQ(r.m[SCON] & RI, 0);

  serial_rig s;
  s.m[SCON] = MODE1 | REN | RI;
  s.receive_frame(frame(0x55));
  EXPECT_EQ(s.m[SBUF], 0x00);
  s.m[SCON] = MODE1 | REN;
  s.receive_frame(frame(0x66));
  EXPECT_EQ(s.m[SBUF], 0x66);
}

TEST(SerialPort, TclkMovesTransmitterToTimer2) {
  serial_rig r;
  r.m[SCON] = MODE1 | REN;
  r.m[T2CON] = 0x10;  // TCLK = 1, RCLK = 0
  r.m[SBUF] = 0x01;
  r.update();
  r.tick_t1();
  EXPECT_EQ(r.txd(), 1);  // timer 1 does not clock the transmitter
  r.tick_t2();
  EXPECT_EQ(r.txd(), 0);  // start bit on the first timer-2 tick
  // The receiver still runs on timer 1 and ignores timer 2.
  r.set_rxd(0);
  r.tick_t2();
  EXPECT_EQ(r.port->rx_state_mode1, 0);
  r.tick_t1();
  EXPECT_EQ(r.port->rx_state_mode1, 10);
}

TEST(SerialPort, RateLatchHoldsTransmitterWhilePcon6SetAtFirstUpdate) {
  serial_rig r;
  r.m[PCON] = 0x40;
  r.m[SCON] = MODE1;
  r.m[SBUF] = 0x01;
  r.update();
  EXPECT_EQ(r.port->tx_rate_latch, 2);
  r.tick_t1();
  EXPECT_EQ(r.txd(), 1);
  r.m[PCON] = 0x00;
  r.tick_t1();
  EXPECT_EQ(r.port->tx_rate_latch, 1);
  EXPECT_EQ(r.txd(), 0);
  // Once 1 it stays 1: PCON bit 6 no longer matters.
  r.m[PCON] = 0x40;
  r.tick_t1();
  EXPECT_EQ(r.port->tx_rate_latch, 1);
}

TEST(SerialPort, RateLatchOfReceiverKeepsValueOnTimer2) {
  serial_rig r;
  r.m[T2CON] = 0x20;  // RCLK from the first update on
  r.m[SCON] = MODE1 | REN;
  r.set_rxd(0);
  for (int i = 0; i < 40; ++i) r.tick_t2();
  EXPECT_EQ(r.port->rx_rate_latch, 0);
  EXPECT_EQ(r.port->rx_state_mode1, 0);  // never moves
  EXPECT_EQ(r.port->tx_rate_latch, 1);
}

}  // namespace
