// A summary of the armed breakpoint, watchpoint and logpoint records for the
// check after every step: a bitmap of the breakpoint addresses and, for the
// watch and log records, the bytes they watch (the stores never move) beside
// the values they were last seen with, eight neighbouring bytes of a store
// in one word. When it says nothing can have fired, the check skips its
// scans; otherwise the scans run as ever, in their order and with their
// messages.
//
// It is made again whenever a table has changed (their versions tell) or a
// memory space has been given another store or bounds. Those change between
// steps only where the engine says they may (a slice's start, a watcher, a
// stop's box or a log line), so the step looks only then.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/chip.h"

class armed_points {
 public:
  // True when no breakpoint is at `pc` and no watched byte differs from the
  // value its record last saw: the scans would find nothing.
  [[gnu::always_inline]] bool quiet(chip_type& chip) {
    if (verify_) {
      verify_ = false;
      if (stale(chip)) rebuild(chip);
    }
    const uint16_t pc = chip.pc;
    if ((breaks_[pc >> 6] >> (pc & 63) & 1) != 0) return false;
    uint64_t diff = 0;
    if (words_ <= kShortWords) {
      // The usual few words without a loop: the rest watch nothing.
#pragma GCC unroll 4
      for (unsigned i = 0; i < kShortWords; ++i) diff |= changed(word_[i]);
    } else {
      for (unsigned i = 0; i < words_; ++i) diff |= changed(word_[i]);
    }
    return diff == 0;
  }

  // After the scans: the records' values as they left them.
  void seen_by_scans();

  // The tables or the spaces may have changed since the last step: the next
  // quiet() looks.
  void may_have_changed() { verify_ = true; }

 private:
  static constexpr unsigned kWatched = 2 * kPointCount;

  // Eight bytes of one store from `at`; `mask` selects the watched ones.
  struct word {
    const uint8_t* at;
    uint64_t mask;
    uint64_t seen;
  };
  static uint64_t changed(const word& w) {
    uint64_t now;
    std::memcpy(&now, w.at, sizeof now);
    return (now & w.mask) ^ w.seen;
  }
  // Up to this many words are all looked at, those past words_ watching
  // nothing (a zero mask over kNothing).
  static constexpr unsigned kShortWords = 4;
  static constexpr uint8_t kNothing[8] = {};

  // Where a record's byte sits in the words.
  struct place {
    const uint8_t* current;
    uint8_t word;
    uint8_t shift;
  };

  bool stale(const chip_type& chip) const {
    return !built_ || chip.breakpoints.version() != versions_[0] || chip.watchpoints.version() != versions_[1] ||
           chip.logpoints.version() != versions_[2] || chip.internal_data.data != data_[0] ||
           chip.sfr.data != data_[1] || chip.external_data.data != data_[2] || chip.code.data != data_[3] ||
           bounds_of(chip) != bounds_;
  }
  static uint64_t bounds_of(const chip_type& chip) {
    return uint64_t{chip.internal_data.high} | uint64_t{chip.sfr.low} << 16 | uint64_t{chip.external_data.high} << 32 |
           uint64_t{chip.code.high} << 48;
  }
  void rebuild(chip_type& chip);

  bool built_ = false;
  bool verify_ = true;
  uint32_t versions_[3] = {};
  const uint8_t* data_[4] = {};
  uint64_t bounds_ = 0;
  uint64_t breaks_[0x10000 / 64] = {};
  unsigned words_ = 0;
  word word_[kWatched] = {};
  unsigned places_ = 0;
  place place_[kWatched] = {};
};
