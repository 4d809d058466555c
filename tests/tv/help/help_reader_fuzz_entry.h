// What the help reader's fuzzing feeds each input to, shared by the
// libFuzzer target and the mutation loop of the tests: read the bytes as a
// help file and, when they are accepted, show every topic in viewers of a
// few sizes and follow every cross-reference.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tv::test {

void helpReaderFuzzOne(const uint8_t* data, size_t size);

}  // namespace tv::test
