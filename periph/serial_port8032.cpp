#include "periph/serial_port8032.h"

serial_port8032::serial_port8032(byte_index sbuf_, bit_index sm0_, bit_index sm1_, bit_index sm2_, bit_index ren_,
                                 bit_index tb8_, bit_index rb8_, bit_index ti_, bit_index ri_, bit_index pcon6_,
                                 bit_index pcon7_, bit_index rxd_pin_, bit_index txd_pin_, bit_index tf1_,
                                 bit_index tf2_, bit_index tclk_, bit_index rclk_)
    : sbuf(sbuf_),
      sm0(sm0_),
      sm1(sm1_),
      sm2(sm2_),
      ren(ren_),
      tb8(tb8_),
      rb8(rb8_),
      ti(ti_),
      ri(ri_),
      txd_pin(txd_pin_),
      rxd_pin(rxd_pin_),
      tf1(tf1_),
      tf2(tf2_),
      pcon6(pcon6_),
      pcon7(pcon7_),
      tclk(tclk_),
      rclk(rclk_) {
  sbuf_before = sbuf.read();
  tf1_before = tf1.test();
  tf2_before = tf2.test();
}

void serial_port8032::busy_update(uint8_t sbuf_now, uint8_t tf1_now, uint8_t tf2_now) {
  // The port writes only SBUF, TI, RB8, RI and TXD, none of the bits read
  // here before its first write.
  const unsigned mode = (sm1.test() ? 1u : 0u) + (sm0.test() ? 2u : 0u);

  // A changed SBUF means the program wrote a byte: take it for sending and
  // give SBUF its previous content back, as a read returns the receive side.
  uint8_t now = sbuf_now;
  if (now != sbuf_before) {
    tx_shift = now;
    sbuf.write(sbuf_before);
    now = sbuf_before;
    tx_bits = mode == 0 ? 8 : mode == 1 ? 10 : 11;
  }

  // The port never writes TCON or T2CON, so the flags' levels read before
  // are also the ones kept for the next update.
  const uint8_t t = ticks(tf1_now, tf2_now);
  tx_tick = 0;
  rx_tick = 0;
  if (t != 0) {
    tx_tick = tclk.test() ? t & 0x02 : t & 0x01;
    rx_tick = rclk.test() ? t & 0x02 : t & 0x01;
  }
  if (tx_rate_latch != 1 || rx_rate_latch != 1) update_rate_latches();

  // Modes 1 and 3 move only on a tick; 15 of a bit's 16 ticks only count
  // down.
  if (tx_bits != 0 && (tx_tick != 0 || mode == 0 || mode == 2)) {
    if ((mode & 1) != 0 && tx_phase != 0 && tx_rate_latch == 1 && !ti.test())
      --tx_phase;
    else
      transmit(mode);
  }
  if (rx_tick != 0 && (mode & 1) != 0 && !receiver_waits(mode)) {
    receive(mode);
    now = sbuf.read();  // the receiver may have stored a byte
  }

  sbuf_before = now;
  tf1_before = tf1_now;
  tf2_before = tf2_now;
}

void serial_port8032::push(uint8_t (&history)[kHistory], uint8_t byte) {
  for (int i = 0; i + 1 < kHistory; ++i) history[i] = history[i + 1];
  history[kHistory - 1] = byte;
}

// While a side takes its ticks from timer 1 its latch, once 1, stays 1;
// before that it follows PCON bit 6 (2 when set, 1 when clear). On timer 2 the
// transmitter's latch becomes 1 and the receiver's keeps its value. A latch
// at 1 therefore never changes again.
void serial_port8032::log_frame() {
  // Long runs keep the newest half when the log is full.
  if (transmit_log->size() >= kTransmitLogCap) transmit_log->erase(0, kTransmitLogCap / 2);
  transmit_log->push_back(static_cast<char>(tx_shift));
}

void serial_port8032::update_rate_latches() {
  if (tx_rate_latch != 1) tx_rate_latch = (!tclk.test() && pcon6.test()) ? 2 : 1;
  if (rx_rate_latch != 1 && !rclk.test()) rx_rate_latch = pcon6.test() ? 2 : 1;
}

void serial_port8032::transmit(unsigned mode) {
  if (mode == 0 || mode == 2) {
    // Shift-register and fixed-rate modes finish at once; TXD is not driven.
    if (tx_bits != 0 && !ti.test()) {
      push(tx_history, tx_shift);
      if (transmit_log != nullptr) log_frame();
      ++tx_frames;
      tx_bits = 0;
      tx_shift = 0;
      ti.set();
    }
    return;
  }
  if (tx_rate_latch != 1 || tx_tick == 0 || tx_bits == 0 || ti.test()) return;
  if (tx_phase != 0) {
    --tx_phase;
    return;
  }
  tx_phase = 15;
  const unsigned f = mode == 1 ? 10 : 11;
  if (tx_bits == f) {
    txd_pin.clear();  // start bit
  } else if (mode == 1 && tx_bits > 1 && tx_bits < 10) {
    txd_pin.assign(((tx_shift >> (9 - tx_bits)) & 1) != 0);
  } else if (mode == 3 && tx_bits > 2 && tx_bits < 11) {
    txd_pin.assign(((tx_shift >> (10 - tx_bits)) & 1) != 0);
  } else if (mode == 3 && tx_bits == 2) {
    txd_pin.assign(tb8.test() != 0);
  } else if (tx_bits == 1) {
    txd_pin.set();  // stop bit
  }
  if (--tx_bits == 0) {
    push(tx_history, tx_shift);
    if (transmit_log != nullptr) log_frame();
    ++tx_frames;
    tx_shift = 0xFF;
    ti.set();
  }
}

void serial_port8032::receive(unsigned mode) {
  if (rx_tick == 0 || rx_rate_latch != 1) return;
  const uint8_t f = mode == 1 ? 10 : 11;
  uint8_t& state = mode == 1 ? rx_state_mode1 : rx_state_mode3;

  if (rx_phase == 0 && state == 5) {  // re-arm after a finished byte
    state = 0;
    rx_bits = f;
  }
  if (rx_bits == 0) rx_bits = f;
  if (!ren.test() || ri.test()) return;  // stands still until RI is cleared

  if (rx_bits == f && !rxd_pin.test() && rx_phase == 0 && state == 0) {
    rx_phase = 16;
    state = 10;
  }
  if (state != 0) {
    if (rx_phase == 0) rx_phase = 16;
    if (rx_phase == 8) {  // the middle of a bit
      const bool rxd = rxd_pin.test() != 0;
      if (rx_bits == 1) {
        if (rxd) {  // a good stop bit; a low one drops the byte
          if (mode == 1 || !sm2.test() || rb8.test()) ri.set();
          push(rx_history, rx_shift);
          sbuf.write(rx_shift);
        }
        state = 5;
        rx_bits = 0;
      } else if (mode == 3 && rx_bits == 2) {
        rb8.assign(rxd);
        rx_bits = 1;
      } else if (mode == 1 && rx_bits > 1 && rx_bits < 10) {
        if (rxd) rx_shift |= static_cast<uint8_t>(1u << (9 - rx_bits));
        --rx_bits;
      } else if (mode == 3 && rx_bits > 2 && rx_bits < 11) {
        if (rxd) rx_shift |= static_cast<uint8_t>(1u << (10 - rx_bits));
        --rx_bits;
      } else if (rx_bits == f) {
        if (rxd) {
          state = 0;  // a false start
        } else {
          rx_shift = 0;
          --rx_bits;
        }
      }
    }
  }
  if (rx_phase != 0) --rx_phase;
}
