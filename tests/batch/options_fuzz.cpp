// libFuzzer entry for the whole command line (Clang only, never run by the
// tests). Seeds: tests/batch/corpus/batch_options_fuzz.
#include "tests/batch/options_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return korvan_fuzz::fuzz_command_line(data, size);
}
