// What the stimulus event reader fuzzing runs on each input: the input as an
// input event file, read to its end. Every read must take the reader on
// (no endless loop), the end must leave it in state "e" with no file, and a
// bad line must lie within the input's lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "events/event.h"
#include "tests/fuzz/memory_file.h"

namespace korvan_fuzz {

// A memory space of 256 bytes for kind-2 events to read.
class small_store final : public byte_store {
 public:
  uint8_t bytes[256] = {};
  uint8_t& byte_at(uint16_t address) override { return bytes[address & 0xFF]; }
};

inline int fuzz_event_reader(const uint8_t* data, std::size_t size) {
  static memory_file file;
  static small_store idata;
  static small_store sfr;
  event ev;
  ev.bind_memory(&idata, &sfr, 0x80);
  ev.set_input(file.hold(data, size).c_str());
  // Each read takes at least one piece of at most 79 characters.
  const std::size_t reads_at_most = size + 2;
  std::size_t reads = 0;
  while (ev.state != event::kError) {
    if (++reads > reads_at_most) std::abort();
    ev.read_next();
  }
  if (ev.file != nullptr) std::abort();
  const auto lines = static_cast<uint32_t>(std::count(data, data + size, '\n')) + 1;
  if (ev.bad_line_number > lines) std::abort();
  return 0;
}

}  // namespace korvan_fuzz
