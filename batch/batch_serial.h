// The serial line and the waveform writer of a batch run: --serial-out,
// --serial-in(-at), --until-serial, --serial-clock, --vcd and --crystal.
// Nothing of it exists when none of these options is given.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/chip.h"
#include "batch/long_options.h"
#include "serial/serial_line.h"
#include "serial/flushed_buffer.h"
#include "serial/vcd_writer.h"

// No real serial input comes near this; an endless pipe stops here.
inline constexpr long kSerialInputCap = 16L * 1024 * 1024;

class batch_serial final : public serial_sink {
 public:
  batch_serial(chip_type& chip, std::FILE* out, std::FILE* err) : chip_(chip), out_(out), err_(err) {}
  ~batch_serial() override;
  batch_serial(const batch_serial&) = delete;
  batch_serial& operator=(const batch_serial&) = delete;

  static bool wanted(const long_options& options);

  // Opens the files. False with a one-line message in `error` (exit 2,
  // nothing has run).
  bool start(const long_options& options, std::string& error);
  // Closes; false with `error` when an output was not written.
  bool finish(std::string& error);

  // What watches the steps: the batch loop calls them itself after each
  // step (null: not asked for).
  serial_line* line() const { return line_.get(); }
  vcd_writer* vcd() const { return vcd_.get(); }

  // Set when the output has come to contain the --until-serial text; as a
  // watcher of the run loop it ends the run then.
  bool matched = false;
  bool done() const { return matched; }

  void serial_byte(uint8_t byte) override;
  void serial_notice(const char* text) override;

 private:
  chip_type& chip_;
  std::FILE* out_;
  std::FILE* err_;
  std::unique_ptr<serial_line> line_;
  std::unique_ptr<vcd_writer> vcd_;
  std::FILE* serial_out_ = nullptr;
  bool own_serial_out_ = false;
  // For a regular file: the bytes go through this, in blocks.
  flushed_buffer serial_blocks_;
  bool serial_out_failed_ = false;
  std::string serial_out_name_;
  std::string vcd_name_;
  std::string until_;
  std::string tail_;  // the last bytes sent, as long as the --until-serial text
};
