// What a run calls after each step, chosen once per run and compiled into
// the run loop (debugger_engine::run_slice): the serial line, the waveform
// writer, the port-write watch and the clock watch, each only when in use.
#pragma once

#include "python/py_chip.h"

// Calls the board model when a watched port's byte has changed in a step.
struct port_watch {
  py_chip& owner;
  const uint8_t* sfr;
  uint32_t mask;
  const uint32_t& seen;  // the owner's: its callbacks' own pin changes are no firmware write
  void after_step() {
    const uint32_t now =
        uint32_t{sfr[0x80]} | uint32_t{sfr[0x90]} << 8 | uint32_t{sfr[0xA0]} << 16 | uint32_t{sfr[0xB0]} << 24;
    if (((now ^ seen) & mask) != 0) [[unlikely]]
      owner.ports_changed(now);
  }
};

// The same for one port, the usual board model: one byte to compare.
struct one_port_watch {
  py_chip& owner;
  const uint8_t* sfr;
  uint16_t address;
  unsigned shift;
  const uint32_t& seen;
  void after_step() {
    if (sfr[address] != static_cast<uint8_t>(seen >> shift)) [[unlikely]]
      owner.ports_changed(owner.ports_now());
  }
};

// Calls what is scheduled once the software clock has reached it.
struct clock_watch {
  py_chip& owner;
  const uint32_t* clock;
  void after_step() {
    if (*clock >= owner.next_due()) [[unlikely]]
      owner.clock_due();
  }
};

namespace run_watchers_detail {

// Adds the watchers in use one at a time, each choice a type of its own.
template <int I, class F, class... W>
auto choose(py_chip& owner, serial_line* line, vcd_writer* vcd, F&& f, W&... chosen) {
  if constexpr (I == 4) {
    return f(chosen...);
  } else if constexpr (I == 0) {
    if (line != nullptr) return choose<1>(owner, line, vcd, f, chosen..., *line);
    return choose<1>(owner, line, vcd, f, chosen...);
  } else if constexpr (I == 1) {
    if (vcd != nullptr) return choose<2>(owner, line, vcd, f, chosen..., *vcd);
    return choose<2>(owner, line, vcd, f, chosen...);
  } else if constexpr (I == 2) {
    const uint32_t mask = owner.port_mask();
    for (unsigned p = 0; p < 4; ++p) {
      if (mask == 0xFFu << (8 * p)) {
        one_port_watch port{owner, owner.chip().sfr.data, kPortAddress[p], 8 * p, owner.ports_seen()};
        return choose<3>(owner, line, vcd, f, chosen..., port);
      }
    }
    if (mask != 0) {
      port_watch ports{owner, owner.chip().sfr.data, mask, owner.ports_seen()};
      return choose<3>(owner, line, vcd, f, chosen..., ports);
    }
    return choose<3>(owner, line, vcd, f, chosen...);
  } else {
    if (owner.next_due() != UINT64_MAX) {
      clock_watch clock{owner, &owner.chip().software_clock};
      return choose<4>(owner, line, vcd, f, chosen..., clock);
    }
    return choose<4>(owner, line, vcd, f, chosen...);
  }
}

}  // namespace run_watchers_detail

template <class F>
auto with_watchers(py_chip& owner, serial_line* line, vcd_writer* vcd, F&& f) {
  return run_watchers_detail::choose<0>(owner, line, vcd, f);
}
