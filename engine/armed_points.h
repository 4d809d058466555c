// A summary of the armed breakpoint, watchpoint and logpoint records for the
// check after every step: a bitmap of the breakpoint addresses and, for the
// watch and log records, the byte each one watches (the stores never move)
// beside the value it was last seen with. When it says nothing can have
// fired, the check skips its scans; otherwise the scans run as ever, in
// their order and with their messages.
//
// It is made again whenever a table has changed (their versions tell) or a
// memory space has been given another store or bounds.
#pragma once

#include <cstdint>

#include "engine/chip.h"

class armed_points {
 public:
  // True when no breakpoint is at `pc` and no watched byte differs from the
  // value its record last saw: the scans would find nothing.
  bool quiet(chip_type& chip) {
    if (stale(chip)) rebuild(chip);
    const uint16_t pc = chip.pc;
    if ((breaks_[pc >> 6] >> (pc & 63) & 1) != 0) return false;
    // Four chains, so the loads do not wait for one another; the unused
    // slots watch a byte of their own that never changes.
    unsigned d0 = 0, d1 = 0, d2 = 0, d3 = 0;
    for (unsigned i = 0; i < count_; i += 4) {
      d0 |= static_cast<unsigned>(*byte_[i] ^ seen_[i]);
      d1 |= static_cast<unsigned>(*byte_[i + 1] ^ seen_[i + 1]);
      d2 |= static_cast<unsigned>(*byte_[i + 2] ^ seen_[i + 2]);
      d3 |= static_cast<unsigned>(*byte_[i + 3] ^ seen_[i + 3]);
    }
    return (d0 | d1 | d2 | d3) == 0;
  }

  // After the scans: the records' values as they left them.
  void seen_by_scans() {
    for (unsigned i = 0; i < count_; ++i) seen_[i] = *current_[i];
  }

 private:
  static constexpr unsigned kWatched = 2 * kPointCount;

  bool stale(const chip_type& chip) const {
    return !built_ || chip.breakpoints.version() != versions_[0] || chip.watchpoints.version() != versions_[1] ||
           chip.logpoints.version() != versions_[2] || chip.internal_data.data != data_[0] || chip.sfr.data != data_[1] ||
           chip.external_data.data != data_[2] || chip.code.data != data_[3] || bounds_of(chip) != bounds_;
  }
  static uint64_t bounds_of(const chip_type& chip) {
    return uint64_t{chip.internal_data.high} | uint64_t{chip.sfr.low} << 16 | uint64_t{chip.external_data.high} << 32 |
           uint64_t{chip.code.high} << 48;
  }
  void rebuild(chip_type& chip);

  bool built_ = false;
  uint32_t versions_[3] = {};
  const uint8_t* data_[4] = {};
  uint64_t bounds_ = 0;
  uint8_t unused_ = 0;  // what the empty slots of the last group watch
  uint64_t breaks_[0x10000 / 64] = {};
  unsigned count_ = 0;
  const uint8_t* byte_[kWatched + 3] = {};
  uint8_t seen_[kWatched + 3] = {};
  const uint8_t* current_[kWatched] = {};
};
