// Something that looks at the chip after each step without being part of it
// (the serial line beside the port, the waveform writer).
#pragma once

class step_watcher {
 public:
  virtual ~step_watcher() = default;
  virtual void after_step() = 0;
};
