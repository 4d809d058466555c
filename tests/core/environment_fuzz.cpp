// libFuzzer entry for the environment reader (Clang only, never run by the
// tests). Seeds: tests/core/corpus/core_environment_fuzz.
#include "tests/core/environment_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return korvan_fuzz::fuzz_environment(data, size);
}
