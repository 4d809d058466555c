// libFuzzer entry for the bytes on the --serial-pty pseudo-terminal (Clang
// only, never run by the tests). Seeds: tests/engine/corpus/engine_serial_pty_fuzz.
#include "tests/engine/serial_pty_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return korvan_fuzz::fuzz_serial_pty(data, size);
}
