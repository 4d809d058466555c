// What the fuzzing of the serial input runs on each input, the libFuzzer
// target and the tests' mutation loop alike: the bytes are queued for the
// receiver of the echo firmware, as --serial-in queues a file, and the chip
// runs long enough for them to go in. The first byte chooses the overflow
// clock, the ninth bits and a start delay. The line must never hand back
// more than it was given to send, nor lose a byte from its queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "chip/proc20051.h"
#include "serial/serial_line.h"
#include "tests/fuzz/echo_firmware.h"

namespace korvan_fuzz {

class counting_sink final : public serial_sink {
 public:
  std::size_t bytes = 0;
  std::size_t notices = 0;
  void serial_byte(uint8_t) override { ++bytes; }
  void serial_notice(const char*) override { ++notices; }
};

inline int fuzz_serial_input(const uint8_t* data, std::size_t size) {
  if (size == 0 || size > 512) return 0;
  static auto* chip = new proc20051();
  const uint8_t flags = data[0];
  chip->serial_clock_overflow = (flags & 1) != 0;
  chip->reset();
  load_fast_echo(*chip);
  counting_sink sink;
  serial_line line(*chip, &sink);
  chip->watcher = &line;
  for (std::size_t i = 1; i < size; ++i) line.queue(data[i], ((flags >> 1) & 1) != 0 || (data[i] & 1) != 0);
  if (flags & 4) line.hold_until(static_cast<uint32_t>(flags) << 6);
  std::size_t queued = line.queued();
  for (std::size_t step = 0; step < 400 + 200 * size; ++step) {
    chip->step();
    if (line.queued() > queued) std::abort();
    queued = line.queued();
  }
  chip->watcher = nullptr;
  if (sink.notices > 1) std::abort();
  return 0;
}

}  // namespace korvan_fuzz
