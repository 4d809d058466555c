// The serial line of the interactive program: the text the firmware has
// sent, as a terminal shows it (CR, LF, Backspace and Tab acting, other
// control bytes shown as ^X), the keys typed for its receiver, and an
// optional pseudo-terminal and waveform file. No screen code: the Serial
// terminal window reads `lines` and calls `type`.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <tuple>

#include "engine/chip.h"
#include "serial/serial_line.h"
#include "serial/vcd_writer.h"

class serial_console final : public serial_sink {
 public:
  static constexpr size_t kScrollback = 2000;  // lines kept, the current one included
  static constexpr size_t kMaxColumns = 512;  // a longer line wraps

  explicit serial_console(chip_type& chip);
  ~serial_console() override;
  serial_console(const serial_console&) = delete;
  serial_console& operator=(const serial_console&) = delete;

  // Puts the line (and the waveform writer, when open) among the run loop's
  // watchers; again does nothing.
  void attach();
  // Takes them out again and closes the waveform file.
  void detach();
  bool attached() const { return attached_; }
  // The run loop's watchers while attached, in their order (the line before
  // the waveform writer, so the waveform shows the RXD level the line has
  // just set); null for those not in use.
  std::tuple<serial_line*, vcd_writer*> watchers() {
    if (!attached_) return {nullptr, nullptr};
    return {&line_, vcd_.get()};
  }
  // Every timer overflow clocks the serial port (--serial-clock=overflow).
  void use_overflow_clock();

  bool open_vcd(const char* path, uint64_t crystal_hz, std::string& error);
  // Opens a pseudo-terminal; its slave's path in `pty_path`.
  bool open_pty(std::string& error);
  const std::string& pty_path() const { return pty_path_; }

  // A key for the firmware's receiver.
  void type(uint8_t byte);
  // Moves what the pseudo-terminal has written into the receive queue.
  void poll();
  // The stall notice, once, when there is one not yet shown.
  bool has_notice() const { return notice_pending_; }
  bool take_notice(std::string& text);
  // Counts every change of `lines`, so a window knows when to redraw.
  uint64_t changes() const { return changes_; }

  std::deque<std::string> lines{1};
  size_t column = 0;  // the cursor in the last line

  void serial_byte(uint8_t byte) override;
  void serial_notice(const char* text) override;

 private:
  void new_line();
  void put_visible(char c);

  chip_type& chip_;
  serial_line line_;
  std::unique_ptr<vcd_writer> vcd_;
  bool attached_ = false;
  int pty_fd_ = -1;
  std::string pty_path_;
  std::string notice_;
  bool notice_pending_ = false;
  uint64_t changes_ = 0;
};
