// The program counters of the last 100 instructions, entry 99 the newest,
// entry 0 the oldest. Indexed like a plain array of 100 entries; underneath
// the window slides along a longer buffer so that recording one instruction
// is a single store, with one block copy every few thousand instructions.
#pragma once

#include <cstdint>
#include <cstring>

class pc_history_window {
 public:
  static constexpr int kEntries = 100;

  uint16_t operator[](int i) const { return buffer_[start_ + i]; }
  uint16_t& operator[](int i) { return buffer_[start_ + i]; }
  static constexpr int size() { return kEntries; }
  const uint16_t* begin() const { return buffer_ + start_; }
  const uint16_t* end() const { return buffer_ + start_ + kEntries; }

  // Drops entry 0, moves the others down one place and stores pc in entry 99.
  void record(uint16_t pc) {
    if (start_ + kEntries == kBuffer) {
      std::memmove(buffer_, buffer_ + start_ + 1, (kEntries - 1) * sizeof buffer_[0]);
      start_ = 0;
    } else {
      ++start_;
    }
    buffer_[start_ + kEntries - 1] = pc;
  }

  void clear() {
    std::memset(buffer_, 0, sizeof buffer_);
    start_ = 0;
  }

 private:
  static constexpr int kBuffer = 4096;
  int start_ = 0;
  uint16_t buffer_[kBuffer] = {};
};
