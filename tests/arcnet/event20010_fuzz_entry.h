// What the ARCNET event reader fuzzing runs on each input: the input as an
// ARCNET event file, read to its end like the stimulus reader; and every
// event it reads, written as the network's trace writes it, must read back
// as the same event.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "arcnet/event20010.h"
#include "tests/fuzz/memory_file.h"

namespace korvan_fuzz {

inline int fuzz_event20010(const uint8_t* data, std::size_t size) {
  static memory_file file;
  static memory_file trace;
  event20010 ev;
  ev.set_input(file.hold(data, size).c_str());
  const std::size_t reads_at_most = size + 2;
  std::size_t reads = 0;
  while (ev.state != event::kError) {
    if (++reads > reads_at_most) std::abort();
    if (ev.kind == 1 && ev.line[0] == '1') {
      char text[event20010::kLineSize];
      event20010::format_line(text, ev.time, ev.node, ev.image);
      event20010 again;
      again.set_input(trace.hold(reinterpret_cast<const uint8_t*>(text), std::strlen(text)).c_str());
      if (again.state != event::kWorking || again.time != ev.time || again.node != (ev.node & 0xFF) ||
          std::memcmp(again.image, ev.image, sizeof ev.image) != 0)
        std::abort();
    }
    ev.read_next();
  }
  if (ev.file != nullptr) std::abort();
  return 0;
}

}  // namespace korvan_fuzz
