// libFuzzer entry for the whole interactive program on the in-memory screen
// (Clang only, never run by the tests). Seeds: tests/app/interactive/corpus/app_ui_fuzz.
#include "tests/app/interactive/ui_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return korvan_fuzz::fuzz_interactive(data, size);
}
