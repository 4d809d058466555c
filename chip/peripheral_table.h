// The chip's table of peripherals, in update order, ended by the first
// empty entry. Whoever stores an entry goes through the table, so the table
// knows at once whether it still starts with the chip's own four (which
// the step then calls without dispatch) and where the rest begins: the step
// looks at one flag, not at the entries.
#pragma once

#include "periph/sfr.h"

class peripheral_table {
 public:
  static constexpr int kSlots = 80;

  // One entry, as a place to store a peripheral into.
  class slot {
   public:
    slot& operator=(const slot& other) { return *this = static_cast<SFR*>(other); }
    slot& operator=(SFR* p) {
      table_.entries_[index_] = p;
      table_.check();
      return *this;
    }
    operator SFR*() const { return table_.entries_[index_]; }
    SFR* operator->() const { return table_.entries_[index_]; }

   private:
    friend class peripheral_table;
    slot(peripheral_table& t, int i) : table_(t), index_(i) {}
    peripheral_table& table_;
    int index_;
  };

  slot operator[](int i) { return slot(*this, i); }
  SFR* operator[](int i) const { return entries_[i]; }

  // Empties the table and takes `four` as the chip's own first entries.
  void rebuild(SFR* const (&four)[4]) {
    for (SFR*& e : entries_) e = nullptr;
    for (int i = 0; i < 4; ++i) entries_[i] = built_[i] = four[i];
    check();
  }

  // Whether the first four entries are the chip's own, as rebuilt.
  bool starts_with_built() const { return starts_with_built_; }
  // The first entry the step calls through the table: 4 after the built
  // four, else 0; kSlots when none.
  int dispatched_from() const { return dispatched_from_; }
  // Calls update on every entry from `first` up to the first empty one.
  void update_from(int first, uint8_t opcode) const {
    for (int i = first; i < kSlots && entries_[i] != nullptr; ++i) entries_[i]->update(opcode);
  }

 private:
  void check() {
    starts_with_built_ = built_[0] != nullptr;
    for (int i = 0; i < 4; ++i) starts_with_built_ = starts_with_built_ && entries_[i] == built_[i];
    const int first = starts_with_built_ ? 4 : 0;
    dispatched_from_ = entries_[first] != nullptr ? first : kSlots;
  }

  SFR* entries_[kSlots] = {};
  SFR* built_[4] = {};
  bool starts_with_built_ = false;
  int dispatched_from_ = kSlots;
};
