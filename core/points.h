// Breakpoint, watchpoint and logpoint records. A watch record reads its byte
// through the space it was armed on, so an address outside the space reads
// the space's low byte like every other access.
#pragma once

#include <cstdint>

#include "core/data_mem.h"

struct break_point {
  uint8_t in_use = 0x00;  // 0 = free, 0xFF = in use
  uint16_t address = 0x0000;

  bool hit(uint16_t pc) const { return in_use != 0 && address == pc; }
  void set(uint16_t a) {
    in_use = 0xFF;
    address = a;
  }
  void clear() { in_use = 0x00; }  // the address stays for the dialogs
};

struct watch_point {
  uint8_t current = 0x00;   // the watched byte when last looked at
  uint8_t previous = 0x00;  // its value before the last change
  uint8_t in_use = 0x00;    // 0 = off, 0xFF = on
  uint16_t address = 0x0000;
  DATA_MEM* space = nullptr;

  void arm(DATA_MEM* watched, uint16_t a) {
    in_use = 0xFF;
    space = watched;
    address = a;
    current = previous = watched != nullptr ? watched->byte_at(a) : 0x00;
  }
  void disarm() { in_use = 0x00; }

  // True once per change of the watched byte.
  bool changed() {
    if (space == nullptr || in_use == 0) return false;
    const uint8_t now = space->byte_at(address);
    if (now == current) return false;
    previous = current;
    current = now;
    return true;
  }

  uint8_t value() const { return space != nullptr ? space->byte_at(address) : 0x00; }

  // After loading a set-up: take the byte as it is now as the previous value.
  void resync() {
    if (space == nullptr || in_use == 0) return;
    const uint8_t now = space->byte_at(address);
    if (now != previous) previous = now;
  }
};
