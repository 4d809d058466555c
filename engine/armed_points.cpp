#include "engine/armed_points.h"

#include <cstring>

void armed_points::rebuild(chip_type& chip) {
  versions_[0] = chip.breakpoints.version();
  versions_[1] = chip.watchpoints.version();
  versions_[2] = chip.logpoints.version();
  data_[0] = chip.internal_data.data;
  data_[1] = chip.sfr.data;
  data_[2] = chip.external_data.data;
  data_[3] = chip.code.data;
  bounds_ = bounds_of(chip);
  built_ = true;
  std::memset(breaks_, 0, sizeof breaks_);
  for (const break_point& b : chip.breakpoints)
    if (b.in_use() != 0) breaks_[b.address >> 6] |= uint64_t{1} << (b.address & 63);
  count_ = 0;
  for (watch_table* table : {&chip.watchpoints, &chip.logpoints}) {
    for (watch_point& w : *table) {
      // A record without a space or not in use is never reported.
      if (w.in_use() == 0 || w.space == nullptr) continue;
      byte_[count_] = &w.space->byte_at(w.address);
      current_[count_] = &w.current;
      seen_[count_] = w.current;
      ++count_;
    }
  }
  for (unsigned i = count_; i % 4 != 0; ++i) {
    byte_[i] = &unused_;
    seen_[i] = unused_;
  }
}
