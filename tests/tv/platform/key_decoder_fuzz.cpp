// libFuzzer entry for the key decoder (built with Clang only, never run by
// the tests). Seeds: tests/tv/platform/corpus/tv_key_decoder_fuzz.
#include "tests/tv/platform/key_decoder_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return korvan_fuzz::fuzz_key_decoder(data, size);
}
