// The one run loop's vocabulary: why a slice of the run ended, the targets
// that end it, and what a watcher may offer. The loop itself is
// debugger_engine::run_slice (engine/debugger_engine.h).
//
// A watcher is an object with any of `after_step()`, called right after the
// chip's step and before the stop checks, in the order the watchers are
// given; `before_step()`, called before the step-over decision; and
// `bool done() const`, asked after the step (true ends the slice with
// run_end::watcher). The pack is compiled into the loop: a run with another
// watcher is one more type, not another loop.
#pragma once

#include <csignal>
#include <cstdint>
#include <optional>
#include <tuple>

enum class run_end : uint8_t {
  budget,  // the slice's budget of steps is used up
  interrupted,  // the interrupt flag was set (Ctrl-C in batch)
  pc,  // the PC is at the target; tested before a step, so a run that starts there executes nothing
  clock,  // the step brought the software clock to the target or past it
  line,  // the source-line steps asked for are done
  no_line,  // a line step used up its own limit of steps without reaching a line
  stopped,  // a stop condition fired: run_state is stopped
  watcher,  // a watcher's done() said so
};

struct run_result {
  run_end end = run_end::budget;
  uint64_t steps = 0;  // executed in this slice
};

// What ends a slice besides the budget and the stop conditions. The
// interactive run states set one of them each; a batch run any number.
struct run_targets {
  bool till_pc = false;
  uint16_t pc = 0;
  bool till_clock = false;
  uint32_t clock = 0;
  // Source-line steps still to run, the kind, and the steps each may take
  // before it ends with run_end::no_line (0: no such limit).
  uint64_t lines = 0;
  bool lines_over = true;
  uint64_t steps_per_line = 0;

  bool any() const { return till_pc || till_clock || lines != 0; }

  // A run till a PC, till a clock, both or neither.
  static run_targets till(std::optional<uint16_t> pc, std::optional<uint32_t> clock) {
    run_targets t;
    t.till_pc = pc.has_value();
    t.pc = pc.value_or(0);
    t.till_clock = clock.has_value();
    t.clock = clock.value_or(0);
    return t;
  }
};

// The step that took the clock from `before` to `after` brought it to
// `target` or past it, also when the count wrapped past FFFFFFFF during the
// step.
constexpr bool clock_reached(uint32_t before, uint32_t after, uint32_t target) {
  return after >= target || (after < before && target > before);
}

namespace run_watch {

template <class W>
void before(W& w) {
  if constexpr (requires { w.before_step(); }) w.before_step();
}

template <class W>
void after(W& w) {
  if constexpr (requires { w.after_step(); }) w.after_step();
}

template <class W>
bool done(const W& w) {
  if constexpr (requires { w.done(); })
    return w.done();
  else
    return false;
}

// Calls `f` with a reference to each watcher whose pointer is set, in order;
// each combination of present watchers is its own instantiation of `f`.
template <class F, class... Have>
decltype(auto) with_present(F&& f, std::tuple<>, Have&... have) {
  return f(have...);
}

template <class F, class First, class... Rest, class... Have>
decltype(auto) with_present(F&& f, std::tuple<First*, Rest*...> pointers, Have&... have) {
  First* first = std::get<0>(pointers);
  auto rest = std::apply([](First*, Rest*... r) { return std::tuple<Rest*...>(r...); }, pointers);
  if (first != nullptr) return with_present(f, rest, have..., *first);
  return with_present(f, rest, have...);
}

}  // namespace run_watch
