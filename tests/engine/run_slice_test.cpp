// The run loop's slice without watchers, which may take the short way (no
// stop check armed, no step option, at most a PC target), against the same
// slices with an empty watcher, which always take the whole loop: random
// programs, stop flags, records, targets, budgets and the interrupt flag
// changed between slices; every result, UI call and byte of state equal.
#include <cstring>
#include <random>

#include "tests/engine/engine_fixture.h"

namespace {

struct no_watch {};  // any watcher takes the whole loop

struct side {
  proc20051 chip;
  recording_engine app{chip};
  volatile std::sig_atomic_t interrupted = 0;
};

void expect_same(const side& a, const side& b, int round) {
  SCOPED_TRACE(round);
  EXPECT_EQ(a.chip.pc, b.chip.pc);
  EXPECT_EQ(a.chip.software_clock, b.chip.software_clock);
  EXPECT_EQ(a.app.run_state, b.app.run_state);
  EXPECT_EQ(a.app.calls, b.app.calls);
  EXPECT_EQ(std::memcmp(a.chip.internal_data.data, b.chip.internal_data.data, 0x100), 0);
  EXPECT_EQ(std::memcmp(a.chip.sfr.data + 0x80, b.chip.sfr.data + 0x80, 0x80), 0);
}

}  // namespace

TEST(RunSlice, WithoutWatchersEndsAsTheWholeLoop) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    side plain;
    side whole;
    // A random first page (NOPs and stack moves made likely), NOPs after it,
    // so the PC comes back through the page and its targets.
    std::vector<uint8_t> page(0x100);
    for (uint8_t& b : page) {
      const unsigned r = rng() % 8;
      b = r == 0 ? 0x00 : r == 1 ? 0xC0 : r == 2 ? 0xD0 : static_cast<uint8_t>(rng());
    }
    for (side* s : {&plain, &whole}) {
      s->chip.reset();
      std::memcpy(s->chip.code.data, page.data(), page.size());
      s->app.interrupt_flag = &s->interrupted;
      s->app.run_state = running;
    }
    for (int round = 0; round < 300; ++round) {
      // The same changes on both sides.
      const unsigned what = rng() % 16;
      const int record = static_cast<int>(rng() % 16);
      const auto address = static_cast<uint16_t>(rng() % 0x100);
      const auto pc_target = static_cast<uint16_t>(rng() % 0x100);
      const bool to_pc = rng() % 2 == 0;
      const bool to_clock = rng() % 8 == 0;
      const uint32_t clock_target = plain.chip.software_clock + static_cast<uint32_t>(rng() % 300);
      const uint64_t budget = rng() % 8 == 0 ? 0 : rng() % 400;
      const bool flag = rng() % 16 == 0;
      for (side* s : {&plain, &whole}) {
        debugger_engine& e = s->app;
        proc20051& c = s->chip;
        switch (what) {
          case 0: e.stop_at_nop = !e.stop_at_nop; break;
          case 1: e.stop_at_stack_overflow = !e.stop_at_stack_overflow; break;
          case 2: c.breakpoints.set(record, address); break;
          case 3: c.watchpoints.arm(record, &c.internal_data, address); break;
          case 4: c.logpoints.arm(record, &c.internal_data, address); break;
          case 5:
          case 6:
            c.breakpoints.release_all();
            c.watchpoints.release_all();
            c.logpoints.release_all();
            e.stop_at_nop = e.stop_at_stack_overflow = false;
            break;
          case 7: c.pc = address; break;
          default: break;
        }
        e.targets = run_targets::till(to_pc ? std::optional<uint16_t>(pc_target) : std::nullopt,
                                      to_clock ? std::optional<uint32_t>(clock_target) : std::nullopt);
        s->interrupted = flag ? 1 : 0;
        e.run_state = running;
        s->app.forget();
      }
      no_watch none;
      const run_result a = plain.app.run_slice(budget);
      const run_result b = whole.app.run_slice(budget, none);
      ASSERT_EQ(a.end, b.end) << "round " << round;
      ASSERT_EQ(a.steps, b.steps) << "round " << round;
      expect_same(plain, whole, round);
      if (testing::Test::HasFailure()) return;
    }
  }
}
