// libFuzzer entry for the symbol readers (Clang only, never run by the tests).
// Seeds: tests/symbols/corpus/symbols_reader_fuzz.
#include "tests/symbols/symbol_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return korvan_fuzz::fuzz_symbol_readers(data, size);
}
