// Several watchers behind the chip's one watcher pointer, told in the order
// they were added (the serial line before the waveform writer, so the
// waveform shows the RXD level the line has just set).
#pragma once

#include "chip/step_watcher.h"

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
