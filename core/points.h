// Breakpoint, watchpoint and logpoint records and the tables that hold them.
// A watch record reads its byte through the space it was armed on, so an
// address outside the space reads the space's low byte like every other
// access.
//
// A record's in-use byte is written only by its table's operations, which
// keep the table's summary of the records in use: the stop checks skip a
// table with none in use, so the summary must never go stale.
#pragma once

#include <bit>
#include <cstdint>

#include "core/data_mem.h"

template <class Record>
class point_table;

class break_point {
 public:
  uint16_t address = 0x0000;

  // 0 = free, anything else (0xFF when set here) = in use.
  uint8_t in_use() const { return in_use_; }
  bool hit(uint16_t pc) const { return in_use_ != 0 && address == pc; }

 private:
  friend class point_table<break_point>;
  uint8_t in_use_ = 0x00;
};

class watch_point {
 public:
  uint8_t current = 0x00;  // the watched byte when last looked at
  uint8_t previous = 0x00;  // its value before the last change
  uint16_t address = 0x0000;
  DATA_MEM* space = nullptr;

  // 0 = off, anything else (0xFF when armed here) = on.
  uint8_t in_use() const { return in_use_; }

  // True once per change of the watched byte.
  bool changed() {
    if (space == nullptr || in_use_ == 0) return false;
    const uint8_t now = space->byte_at(address);
    if (now == current) return false;
    previous = current;
    current = now;
    return true;
  }

  uint8_t value() const { return space != nullptr ? space->byte_at(address) : 0x00; }

  // After loading a set-up: take the byte as it is now as the previous value.
  void resync() {
    if (space == nullptr || in_use_ == 0) return;
    const uint8_t now = space->byte_at(address);
    if (now != previous) previous = now;
  }

 private:
  friend class point_table<watch_point>;
  uint8_t in_use_ = 0x00;
};

// Sixteen records of one kind, indexed like an array, with the set of those
// in use kept beside them.
template <class Record>
class point_table {
 public:
  static constexpr int kSize = 16;

  Record& operator[](int i) { return records_[i]; }
  const Record& operator[](int i) const { return records_[i]; }
  Record* begin() { return records_; }
  Record* end() { return records_ + kSize; }
  const Record* begin() const { return records_; }
  const Record* end() const { return records_ + kSize; }

  // Bit i set while record i is in use.
  uint16_t in_use_mask() const { return in_use_mask_; }
  bool any_in_use() const { return in_use_mask_ != 0; }
  // Counts the changes made through the operations below, so that a summary
  // of the records can tell it is out of date.
  uint32_t version() const { return version_; }
  // The first record in use at `from` or after it, kSize when there is none.
  int next_in_use(int from) const {
    const unsigned rest = static_cast<unsigned>(in_use_mask_) >> from;
    return rest == 0 ? kSize : from + std::countr_zero(rest);
  }

  // Breakpoints: in use at `a`; free again (the address stays for the dialogs).
  void set(int i, uint16_t a) {
    records_[i].address = a;
    put(i, 0xFF);
  }
  void clear(int i) { put(i, 0x00); }

  // Watch and log records: on at `a` of `watched`, taking its byte as it is
  // now; off again.
  void arm(int i, DATA_MEM* watched, uint16_t a) {
    Record& r = records_[i];
    r.space = watched;
    r.address = a;
    r.current = r.previous = watched != nullptr ? watched->byte_at(a) : 0x00;
    put(i, 0xFF);
  }
  void disarm(int i) { put(i, 0x00); }

  void release_all() {
    for (int i = 0; i < kSize; ++i) put(i, 0x00);
  }

  // A record as a set-up file gives it: its address and in-use byte.
  void load(int i, uint16_t a, uint8_t in_use) {
    records_[i].address = a;
    put(i, in_use);
  }

 private:
  void put(int i, uint8_t in_use) {
    ++version_;
    records_[i].in_use_ = in_use;
    const auto bit = static_cast<uint16_t>(1u << i);
    in_use_mask_ = static_cast<uint16_t>(in_use != 0 ? in_use_mask_ | bit : in_use_mask_ & ~bit);
  }

  Record records_[kSize];
  uint16_t in_use_mask_ = 0;
  uint32_t version_ = 0;
};

using break_table = point_table<break_point>;
using watch_table = point_table<watch_point>;
