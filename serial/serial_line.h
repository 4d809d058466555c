// The wire on the other side of the serial port: a transmit decoder that
// hands every frame the port finishes to a sink as a byte, and a receive
// driver that puts queued bytes on RXD at the receiver's own bit timing.
// Time comes from the port's ticks and the software clock only, so a run
// with the line attached is as repeatable as one without.
//
// RXD: while the driver sends a frame it sets the pin after every step, so
// it wins over a stimulus event on RXD until the frame's stop bit is done;
// between frames it leaves the pin alone and the events have it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chip/proc20051.h"
#include "chip/step_watcher.h"

class serial_sink {
 public:
  virtual ~serial_sink() = default;
  // A byte the firmware sent (modes 1 and 3 at the stop bit, modes 0 and 2
  // as the port completes them).
  virtual void serial_byte(uint8_t byte) = 0;
  // Once per line: the firmware waits for TI that the flag-edge clock will
  // never give. `text` is one line without a line end.
  virtual void serial_notice(const char* text) = 0;
};

class serial_line final : public step_watcher {
 public:
  // Cycles a transmission may wait on a stuck flag before the notice: two
  // full periods of a 16-bit timer, so a running timer has overflowed.
  static constexpr uint32_t kStallCycles = 0x20000;
  static const char* const kStallNotice;

  // Frames the port has finished before this point are not handed on.
  explicit serial_line(proc20051& chip, serial_sink* sink = nullptr);
  // Takes the chip's frames and resets so far as seen: a line hooked in
  // late reports only the bytes sent from then on.
  void catch_up();

  // Queues a byte for the receiver, with the ninth bit used in mode 3.
  void queue(uint8_t byte, bool ninth = true);
  // No frame starts before the software clock reaches `clock`.
  void hold_until(uint32_t clock) { start_at_ = clock; }
  size_t queued() const { return queue_.size() - head_; }
  bool sending() const { return active_; }

  // Inline, so a caller that knows the class takes the usual step (nothing
  // sent, nothing to send, no frame on the wire) into its own body.
  void after_step() override {
    const serial_port8032* port = chip_.serial_port();
    if (port == nullptr || chip_.reset_count != resets_seen_ || port->tx_frames != frames_seen_) {
      step_slow(port);
      return;
    }
    // The stall is looked for now and then while a byte is being sent: it
    // takes far longer than that.
    if (port->tx_bits != 0 && --stall_countdown_ == 0) look_for_stall(*port);
    if (active_) {
      // Within a frame, a step without a receiver tick only has to find RXD
      // still at the driver's level.
      if (port->rx_tick == 0 && (sfr_[kP3] & 0x01) == level_) return;
    } else if ((sfr_[kScon] & (kRi | kRen)) != kRen || port->rx_phase != 0 || head_ == queue_.size() ||
               chip_.software_clock < start_at_) {
      // A receiver that cannot take a start bit yet (RI left set, most
      // often, so it is asked first), or nothing to send.
      return;
    }
    step_slow(port);
  }

 private:
  // Steps between two looks for a stalled transmission.
  static constexpr unsigned kStallLook = 256;
  static constexpr uint16_t kP3 = sfr_address::P3;
  static constexpr uint16_t kScon = sfr_address::SCON;
  static constexpr uint8_t kRi = 0x01;
  static constexpr uint8_t kRen = 0x10;

  void step_slow(const serial_port8032* port);
  void look_for_stall(const serial_port8032& port);
  bool receiver_ready(const serial_port8032& port, unsigned mode) const;
  unsigned scon_mode() const {
    const uint8_t scon = chip_.sfr.data[kScon];
    return ((scon & 0x40) ? 1u : 0u) + ((scon & 0x80) ? 2u : 0u);
  }
  bool level(unsigned bit) const;
  void watch_for_stall(const serial_port8032& port, unsigned mode);

  proc20051& chip_;
  const uint8_t* const sfr_;  // the chip's SFR store, where it stays for the chip's lifetime
  serial_sink* sink_;
  uint32_t resets_seen_ = 0;  // the chip's reset count when last looked at
  uint32_t frames_seen_ = 0;

  std::vector<uint16_t> queue_;
  size_t head_ = 0;
  uint32_t start_at_ = 0;
  bool active_ = false;
  uint16_t frame_ = 0;  // bits 0-7 data, bit 8 the ninth bit
  unsigned bits_ = 0;  // 10 in mode 1, 11 in mode 3
  unsigned bit_ = 0;  // the bit on the pin: 0 start, then data, ninth, stop
  unsigned ticks_ = 0;  // receiver ticks within the current bit
  uint8_t level_ = 1;  // the level the driver has put on RXD

  bool stalled_ = false;
  unsigned stall_countdown_ = 1;
  uint32_t stall_since_ = 0;
  uint16_t stall_position_ = 0;  // tx_bits and tx_phase when the stall began
  uint32_t stall_frames_ = 0;
  bool notice_given_ = false;
};
