// What the HEX loader fuzzing runs on each input, both the libFuzzer target
// and the tests' mutation loop: the input as a HEX file, loaded into a store
// with guard bytes around a window the input's size chooses. Nothing outside
// the window may change, and the name is recorded exactly when the file was
// taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/processor.h"
#include "tests/fuzz/memory_file.h"

namespace korvan_fuzz {

inline int fuzz_hex_loader(const uint8_t* data, std::size_t size) {
  static auto* p = new processor();
  static memory_file file;
  static std::vector<uint8_t> store(0x10000 + 64);
  constexpr uint8_t kGuard = 0xA5;
  const uint16_t lowest = static_cast<uint16_t>(size & 0xFF);
  const uint16_t highest = static_cast<uint16_t>(0xFFFF - ((size >> 8) & 0xFF));
  // Only the bytes outside the window are guarded; inside, anything goes.
  std::memset(store.data(), kGuard, lowest);
  std::memset(store.data() + highest + 1, kGuard, store.size() - highest - 1u);
  const std::string& path = file.hold(data, size);
  p->hex_file_name[0] = '\0';
  p->load_hex(path.c_str(), store.data(), lowest, highest);
  for (std::size_t a = 0; a < lowest; ++a) {
    if (store[a] != kGuard) std::abort();
  }
  for (std::size_t a = highest + 1u; a < store.size(); ++a) {
    if (store[a] != kGuard) std::abort();
  }
  if (p->hex_too_large || std::strcmp(p->hex_file_name, path.c_str()) != 0) std::abort();
  return 0;
}

}  // namespace korvan_fuzz
