// libFuzzer entry for the key decoder (built with Clang only, never run by
// the tests): each input is bytes with the time between them in every
// other byte. The decoder must not crash and must end in its ground state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tv/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::TKeyDecoder d(25);
  if (size > 0 && (data[0] & 1)) d.setUtf8(false);
  uint64_t now = 0;
  for (size_t i = 0; i + 1 < size; i += 2) {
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
