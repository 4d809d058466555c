// The armed-record summary against the plain scan it lets the stop check
// skip: over random sequences of setting, clearing, arming, disarming,
// loading and releasing records, memory writes, PC moves and the scans
// themselves, it says "quiet" only when the scan would find nothing.
#include "engine/armed_points.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// What the stop check's scans would report now, without changing anything.
bool scan_finds_something(chip_type& chip) {
  for (const break_point& b : chip.breakpoints)
    if (b.hit(chip.pc)) return true;
  for (watch_table* table : {&chip.watchpoints, &chip.logpoints})
    for (const watch_point& w : *table)
      if (w.in_use() != 0 && w.space != nullptr && w.space->byte_at(w.address) != w.current) return true;
  return false;
}

TEST(ArmedPoints, QuietExactlyWhenThePlainScanFindsNothing) {
  std::mt19937 engine(26);
  auto random = [&engine](unsigned n) { return static_cast<unsigned>(engine() % n); };
  proc20051 chip;
  chip.reset();
  DATA_MEM* const spaces[] = {&chip.internal_data, &chip.sfr, &chip.external_data, &chip.code};
  // Addresses from a few bytes, so that records share bytes and words, some
  // at the top of a store or past a space's end, where they land on `low`.
  auto address = [&] {
    switch (random(6)) {
      case 0: return static_cast<uint16_t>(random(0x10000));
      case 1: return static_cast<uint16_t>(0xFFF8 + random(8));
      case 2: return static_cast<uint16_t>(0xF8 + random(8));
      default: return static_cast<uint16_t>(0x7C + random(8));
    }
  };
  armed_points armed;
  int quiet = 0;
  int loud = 0;
  for (int round = 0; round < 200000; ++round) {
    watch_table& table = random(2) == 0 ? chip.watchpoints : chip.logpoints;
    const int record = static_cast<int>(random(kPointCount));
    const unsigned action = random(12);
    // A table changes only between slices, and a slice's start says so; a
    // memory write is a step's own.
    if (action <= 5) armed.may_have_changed();
    switch (action) {
      case 0: chip.breakpoints.set(record, static_cast<uint16_t>(random(16))); break;
      case 1: chip.breakpoints.clear(record); break;
      case 2: table.arm(record, spaces[random(4)], address()); break;
      case 3: table.disarm(record); break;
      case 4:
        // As an environment file does: the record first, its space after.
        table.load(record, address(), random(2) == 0 ? 0x00 : static_cast<uint8_t>(1 + random(255)));
        table[record].space = random(5) == 0 ? nullptr : spaces[record / 4];
        break;
      case 5:
        if (random(50) == 0) chip.watchpoints.release_all();
        break;
      default: spaces[random(4)]->byte_at(address()) = static_cast<uint8_t>(random(4)); break;
    }
    chip.pc = static_cast<uint16_t>(random(16));
    const bool expected_quiet = !scan_finds_something(chip);
    ASSERT_EQ(armed.quiet(chip), expected_quiet) << "round " << round;
    if (expected_quiet) {
      ++quiet;
      continue;
    }
    ++loud;
    // The scans run: each changed record takes its byte's value.
    for (watch_table* t : {&chip.watchpoints, &chip.logpoints})
      for (watch_point& w : *t) w.changed();
    armed.seen_by_scans();
  }
  EXPECT_GT(quiet, 1000);
  EXPECT_GT(loud, 1000);
}

}  // namespace
