// Several watchers behind the chip's one watcher pointer, told in the order
// they were added (the serial line before the waveform writer, so the
// waveform shows the RXD level the line has just set).
#pragma once

#include "periph/step_watcher.h"
#include "serial/serial_line.h"
#include "serial/vcd_writer.h"

class step_watchers final : public step_watcher {
 public:
  static constexpr int kMax = 4;

  bool add(step_watcher* w);
  void remove(step_watcher* w);
  int count() const { return count_; }
  step_watcher* first() const { return list_[0]; }
  void after_step() override;

 private:
  step_watcher* list_[kMax] = {};
  int count_ = 0;
};

// The serial line and then the waveform writer, called directly: the batch
// mode's pair, cheaper per step than the general list.
class line_and_waveform final : public step_watcher {
 public:
  line_and_waveform(serial_line& line, vcd_writer& vcd) : line_(line), vcd_(vcd) {}
  void after_step() override {
    line_.after_step();
    vcd_.after_step();
  }

 private:
  serial_line& line_;
  vcd_writer& vcd_;
};
