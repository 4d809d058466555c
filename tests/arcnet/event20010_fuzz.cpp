// libFuzzer entry for the ARCNET event reader (Clang only, never run by the
// tests). Seeds: tests/arcnet/corpus/arcnet_event20010_fuzz.
#include "tests/arcnet/event20010_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return korvan_fuzz::fuzz_event20010(data, size);
}
