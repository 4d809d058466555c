// A waveform file (VCD) of the chip's pins: every bit of P0 to P3 and each
// port as a bus, TXD, RXD, the ARCNET interrupt line, TI, RI and the code
// of the interrupt in service, sampled after every step and written only
// where something changed. Time is the software clock carried on in 64
// bits, so a run past the 32-bit wrap keeps counting.
//
// Output goes through a fixed buffer and write(2), never the C library, so
// a fatal signal can still write what the buffer holds: the file then ends
// at a whole time step and stays readable.
#pragma once

#include <cstdint>
#include <string>

#include "chip/proc20051.h"
#include "chip/step_watcher.h"
#include "serial/flushed_buffer.h"

class vcd_writer final : public step_watcher {
 public:
  static constexpr uint64_t kDefaultCrystal = 12000000;

  explicit vcd_writer(proc20051& chip) : chip_(chip), sfr_(chip.sfr.data), in_service_(&chip.iip.in_service) {}
  ~vcd_writer() override;
  vcd_writer(const vcd_writer&) = delete;
  vcd_writer& operator=(const vcd_writer&) = delete;

  // Opens (replacing) the file and writes the header and the first values.
  // False with `error` set when the file cannot be opened or written.
  bool open(const char* path, uint64_t crystal_hz, std::string& error);
  bool is_open() const { return fd_ >= 0; }
  // Writes the last time mark and what is buffered and closes the file.
  // False when a write failed at any point of the file's life.
  bool close();
  bool failed() const { return failed_; }

  // Fatal signals and Ctrl-C flush the file before the program ends.
  static void install_signal_flush() { flushed_buffer::install_signal_flush(); }

  // Inline for the usual step, in which nothing has changed.
  void after_step() override {
    const uint64_t now = sample();
    if (now != last_state_) write_step(now);
  }

  // The timescale line's value ("1 us") and the time units per machine
  // cycle, for the tests; `exact` false means picoseconds rounded.
  static std::string timescale_for(uint64_t crystal_hz, uint64_t& units_per_cycle, bool& exact);

 private:
  static constexpr unsigned kRecordRoom = 1024;  // one step's worth of changes, with room to spare

  uint64_t sample() const {
    const uint8_t* s = sfr_;
    return static_cast<uint64_t>(s[0x80]) | static_cast<uint64_t>(s[0x90]) << 8 | static_cast<uint64_t>(s[0xA0]) << 16 |
           static_cast<uint64_t>(s[0xB0]) << 24 | static_cast<uint64_t>(s[0x98] & 0x03) << 32 |
           static_cast<uint64_t>(*in_service_) << 40;
  }
  [[gnu::noinline]] void write_step(uint64_t now);
  uint64_t time_now();
  void put(const char* text);
  void put_time(uint64_t t);
  void put_changes(uint64_t before, uint64_t now);
  char* time_text(char* out, uint64_t t);
  static char* change_text(char* out, uint64_t before, uint64_t now);

  proc20051& chip_;
  // The chip's stores stay where they are for its lifetime: one load less
  // per step.
  const uint8_t* const sfr_;
  const uint8_t* const in_service_;
  int fd_ = -1;
  bool failed_ = false;
  uint64_t crystal_ = kDefaultCrystal;
  uint64_t units_per_cycle_ = 1;
  bool exact_ = true;
  uint64_t last_state_ = 0;
  uint64_t last_time_ = 0;
  uint32_t last_clock_ = 0;
  uint64_t clock_base_ = 0;
  // The last time mark: its time, its last eight digits (as a number and
  // as eight_digits gives them) and the digits above them.
  uint64_t mark_time_ = 0;
  uint64_t mark_low_ = 0;
  uint64_t mark_digits_ = 0;
  uint64_t high_ = 0;
  char high_text_[16] = {};
  unsigned high_digits_ = 0;
  // Whole time steps are committed: what a signal handler writes.
  flushed_buffer out_;
};
