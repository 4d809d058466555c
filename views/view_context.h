// What the simulator's windows read: the chip, the network and the engine's
// fields, handed to every box instead of each reaching for program-wide
// pointers. The application keeps one for the whole run; a box made by a
// stream reader has none until attach_boxes (window_table.h) gives it one.
//
// Boxes only read through it at draw and key time. No box or window
// destructor touches it: start-up destroys the chip before the application.
#pragma once

#include "engine/chip.h"

class debugger_engine;
class serial_console;
class simulatie_netwerk_manager;

struct view_context {
  chip_type* chip = nullptr;
  simulatie_netwerk_manager* network = nullptr;
  const debugger_engine* engine = nullptr;
  serial_console* console = nullptr;  // the Serial terminal's
};

// The part of a box that holds the context. Boxes derive it beside their
// view base; attach is called by the constructors and again after a stream
// read, and takes the box's own fields from the chip as a new box would. A
// context without a chip (the application's as it ends, after start-up has
// destroyed the chip) leaves the box holding no pointer into the chip: it
// draws blank.
class context_box {
 public:
  virtual ~context_box() = default;
  virtual void attach(const view_context* context) { context_ = context; }
  const view_context* context() const { return context_; }
  chip_type* chip() const { return context_ != nullptr ? context_->chip : nullptr; }

 protected:
  const view_context* context_ = nullptr;
};
