// libFuzzer entry for the help reader (built with Clang only, never run by
// the tests): any bytes as a help file.
#include <cstddef>
#include <cstdint>

#include "tests/tv/help/help_reader_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::test::helpReaderFuzzOne(data, size);
  return 0;
}
