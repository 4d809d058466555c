// The key decoder under mutated key sequences, through the entry of its fuzz
// target; a decoder that does not return to its ground state aborts.
#include <gtest/gtest.h>

#include <string>

#include "tests/fuzz/mutation_driver.h"
#include "tests/tv/platform/key_decoder_fuzz_entry.h"

TEST(KeyDecoderMutations, EndInTheGroundState) {
  korvan_fuzz::run_mutations(korvan_fuzz::fuzz_key_decoder,
                             std::string(KORVAN_SOURCE_DIR) + "/tests/tv/platform/corpus/tv_key_decoder_fuzz",
                             KORVAN_MUTATION_ROUNDS * 4);
}
