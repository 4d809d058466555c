// libFuzzer entry for the HEX loader (Clang only, never run by the tests).
// Seeds: tests/core/corpus/core_hex_loader_fuzz.
#include "tests/core/hex_loader_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return korvan_fuzz::fuzz_hex_loader(data, size);
}
