// The simulated network: two remote nodes fed from the ARCNET event file.
#pragma once

#include <cstdint>

#include "arcnet/event20010.h"
#include "arcnet/simulatie_arcnet_controller.h"

class simulatie_netwerk_manager {
 public:
  simulatie_ArcnetController nodes[2];
  event20010 arcnet_events;

  simulatie_netwerk_manager() = default;
  simulatie_netwerk_manager(const simulatie_netwerk_manager&) = delete;
  simulatie_netwerk_manager& operator=(const simulatie_netwerk_manager&) = delete;

  // The simulated time the events are compared against (the processor's
  // software clock); with no clock bound nothing is delivered.
  void bind_clock(const uint32_t* clock) { clock_ = clock; }

  void reset();
  void deliver_due_events();
  // Whether deliver_due_events has anything to deliver now.
  bool has_due_event() const {
    return clock_ != nullptr && arcnet_events.holds_event() && arcnet_events.time <= *clock_;
  }

 private:
  const uint32_t* clock_ = nullptr;
};
