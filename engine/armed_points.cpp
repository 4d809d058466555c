#include "engine/armed_points.h"

#include <algorithm>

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

  // The watched bytes in address order, each with the end of its store.
  struct watched {
    const uint8_t* byte;
    const uint8_t* store_end;
    const uint8_t* current;
  };
  watched all[kWatched];
  unsigned n = 0;
  for (watch_table* table : {&chip.watchpoints, &chip.logpoints}) {
    for (watch_point& w : *table) {
      // A record without a space or not in use is never reported.
      if (w.in_use() == 0 || w.space == nullptr) continue;
      all[n++] = {&w.space->byte_at(w.address), w.space->data + w.space->high + 1, &w.current};
    }
  }
  std::sort(all, all + n, [](const watched& a, const watched& b) { return a.byte < b.byte; });

  // A byte joins the last word when it lies in its eight bytes and no other
  // record there has seen another value; else it starts a word, which ends
  // at its store's end at the latest (every store is far longer than 8).
  words_ = 0;
  places_ = 0;
  for (unsigned i = 0; i < n; ++i) {
    const watched& w = all[i];
    bool joined = false;
    if (words_ != 0) {
      word& last = word_[words_ - 1];
      if (w.byte >= last.at && w.byte < last.at + 8 && w.store_end >= last.at + 8) {
        const auto shift = static_cast<unsigned>(w.byte - last.at) * 8;
        const uint64_t lane = uint64_t{0xFF} << shift;
        if ((last.mask & lane) == 0 || (last.seen >> shift & 0xFF) == *w.current) {
          last.mask |= lane;
          last.seen |= uint64_t{*w.current} << shift;
          place_[places_++] = {w.current, static_cast<uint8_t>(words_ - 1), static_cast<uint8_t>(shift)};
          joined = true;
        }
      }
    }
    if (joined) continue;
    const uint8_t* at = w.byte + 8 <= w.store_end ? w.byte : w.store_end - 8;
    const auto shift = static_cast<unsigned>(w.byte - at) * 8;
    word_[words_] = {at, uint64_t{0xFF} << shift, uint64_t{*w.current} << shift};
    place_[places_++] = {w.current, static_cast<uint8_t>(words_), static_cast<uint8_t>(shift)};
    ++words_;
  }
  for (unsigned i = words_; i < kShortWords; ++i) word_[i] = {kNothing, 0, 0};
}

void armed_points::seen_by_scans() {
  for (unsigned i = 0; i < words_; ++i) word_[i].seen = 0;
  for (unsigned i = 0; i < places_; ++i) word_[place_[i].word].seen |= uint64_t{*place_[i].current} << place_[i].shift;
  // A stop's box may have let the user change the records.
  verify_ = true;
}
