// libFuzzer entry for the stimulus event reader (Clang only, never run by
// the tests). Seeds: tests/events/corpus/events_event_reader_fuzz.
#include "tests/events/event_reader_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return korvan_fuzz::fuzz_event_reader(data, size);
}
