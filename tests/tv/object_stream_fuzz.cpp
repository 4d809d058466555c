// libFuzzer entry for the object-stream reader (built with Clang only, never
// run by the tests). A starting corpus: run tv_core_test with
// KORVAN_STREAM_SEEDS=DIR --gtest_filter=ObjectStreamFuzz.*, which writes the
// sample streams there.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tests/tv/app_fixture.h"
#include "tests/tv/object_stream_fuzz_entry.h"
#include "tv/register_controls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto* fixture = [] {
    tv::TStreamableTypes::registerFramework();
    tv::registerControls();
    return new tv::test::AppFixture();
  }();
  tv::test::readObjectStreamForFuzz(std::string_view(reinterpret_cast<const char*>(data), size),
                                    *tv::TProgram::deskTop);
  (void)fixture;
  return 0;
}
