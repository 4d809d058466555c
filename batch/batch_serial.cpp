#include "batch/batch_serial.h"

#include <cstring>

#include <sys/stat.h>

batch_serial::~batch_serial() {
  std::string ignored;
  finish(ignored);
}

bool batch_serial::wanted(const long_options& o) {
  return o.serial_out || o.serial_in || o.until_serial || o.serial_clock_overflow || o.vcd;
}

bool batch_serial::start(const long_options& o, std::string& error) {
  if (o.serial_clock_overflow) {
    chip_.serial_clock_overflow = true;
    if (serial_port8032* port = chip_.serial_port()) port->overflow_clock = true;
  }
  if (o.serial_out) {
    serial_out_name_ = *o.serial_out;
    if (serial_out_name_ == "-") {
      serial_out_ = out_;
    } else {
      serial_out_ = std::fopen(serial_out_name_.c_str(), "wb");
      if (serial_out_ == nullptr) {
        error = "korvan: cannot write serial output file '" + serial_out_name_ + "'";
        return false;
      }
      own_serial_out_ = true;
      // Nobody follows a regular file byte by byte: it is written in blocks.
      struct stat st {};
      if (fstat(fileno(serial_out_), &st) == 0 && S_ISREG(st.st_mode)) {
        serial_blocks_.attach(fileno(serial_out_));
        flushed_buffer::install_signal_flush();
      }
    }
  }
  // The line only for the serial options that read or write it; --vcd alone
  // needs none, nor the overflow clock alone (under it the line has no
  // stall to tell of, and nothing to send or hand on).
  if (o.serial_out || o.serial_in || o.until_serial) line_ = std::make_unique<serial_line>(chip_, this);
  if (line_ && o.serial_in) {
    std::FILE* in = std::fopen(o.serial_in->c_str(), "rb");
    if (in == nullptr) {
      error = "korvan: cannot open serial input file '" + *o.serial_in + "'";
      return false;
    }
    int c;
    long n = 0;
    bool too_large = false;
    while ((c = std::fgetc(in)) != EOF) {
      if (++n > kSerialInputCap) {
        too_large = true;
        break;
      }
      line_->queue(static_cast<uint8_t>(c));
    }
    const bool bad = std::ferror(in) != 0;
    std::fclose(in);
    if (bad || too_large) {
      error = "korvan: cannot read serial input file '" + *o.serial_in + "'";
      if (too_large) error += ": larger than " + std::to_string(kSerialInputCap / 1024) + " KiB";
      return false;
    }
  }
  if (line_ && o.serial_in_at) line_->hold_until(*o.serial_in_at);
  if (o.until_serial) {
    until_ = *o.until_serial;
    tail_.reserve(until_.size() + 1);  // no allocation in the steps that send
  }
  if (o.vcd) {
    vcd_name_ = *o.vcd;
    vcd_ = std::make_unique<vcd_writer>(chip_);
    std::string why;
    if (!vcd_->open(vcd_name_.c_str(), o.crystal ? *o.crystal : vcd_writer::kDefaultCrystal, why)) {
      error = "korvan: " + why;
      return false;
    }
    vcd_writer::install_signal_flush();
  }
  return true;
}

bool batch_serial::finish(std::string& error) {
  bool ok = true;
  if (serial_out_ != nullptr) {
    if (serial_blocks_.attached()) {
      if (!serial_blocks_.flush()) serial_out_failed_ = true;
      serial_blocks_.detach();
    }
    if (std::fflush(serial_out_) != 0) serial_out_failed_ = true;
    if (own_serial_out_ && std::fclose(serial_out_) != 0) serial_out_failed_ = true;
    serial_out_ = nullptr;
  }
  if (serial_out_failed_) {
    error = "korvan: cannot write serial output file '" + serial_out_name_ + "'";
    ok = false;
  }
  if (vcd_ != nullptr) {
    if (!vcd_->close() && ok) {
      error = "korvan: cannot write waveform file '" + vcd_name_ + "'";
      ok = false;
    }
    vcd_.reset();
  }
  return ok;
}

void batch_serial::serial_byte(uint8_t byte) {
  // A pipe or a terminal gets each byte at once, a regular file in blocks
  // that the end of the run, a signal or the exit write out.
  if (serial_blocks_.attached()) {
    serial_blocks_.put(byte);
  } else if (serial_out_ != nullptr && !serial_out_failed_) {
    if (std::fputc(byte, serial_out_) == EOF || std::fflush(serial_out_) != 0) serial_out_failed_ = true;
  }
  if (until_.empty() || matched) return;
  tail_.push_back(static_cast<char>(byte));
  if (tail_.size() > until_.size()) tail_.erase(0, tail_.size() - until_.size());
  if (tail_ == until_) {
    matched = true;
    // The run stops here: what it sent is in the file before anything else.
    if (serial_blocks_.attached() && !serial_blocks_.flush()) serial_out_failed_ = true;
  }
}

void batch_serial::serial_notice(const char* text) { std::fprintf(err_, "korvan: notice: %s\n", text); }
