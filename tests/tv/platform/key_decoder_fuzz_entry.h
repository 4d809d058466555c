// What the key decoder fuzzing runs on each input, both the libFuzzer
// target and the tests' mutation loop: bytes with the time between them in
// every other byte. The decoder must not crash and must end in its ground
// state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tv/key_decoder.h"

namespace korvan_fuzz {

inline int fuzz_key_decoder(const uint8_t* data, std::size_t size) {
  tv::TKeyDecoder d(25);
  if (size > 0 && (data[0] & 1)) d.setUtf8(false);
  uint64_t now = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    now += data[i + 1] & 0x3F;
    d.feed(data[i], now);
    if (data[i + 1] & 0x80) d.tick(now);
    tv::TEvent e;
    while (d.next(e)) {
    }
  }
  d.tick(now + 100000);
  tv::TEvent e;
  while (d.next(e)) {
  }
  if (!d.ground()) std::abort();
  return 0;
}

}  // namespace korvan_fuzz
