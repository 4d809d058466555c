// libFuzzer entry for the Source window's file reader (Clang only, never run
// by the tests). Seeds: tests/views/corpus/views_source_text_fuzz.
#include "tests/views/source_text_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return korvan_fuzz::fuzz_source_text(data, size);
}
