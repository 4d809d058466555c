// libFuzzer entry for the serial input (Clang only, never run by the tests).
// Seeds: tests/serial/corpus/serial_input_fuzz.
#include "tests/serial/serial_input_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return korvan_fuzz::fuzz_serial_input(data, size);
}
