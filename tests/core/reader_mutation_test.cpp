// The HEX loader and the environment reader under mutated seed files, through
// the entries of their fuzz targets; a failed check aborts the test.
#include <gtest/gtest.h>

#include <string>

#include "tests/core/environment_fuzz_entry.h"
#include "tests/core/hex_loader_fuzz_entry.h"
#include "tests/fuzz/mutation_driver.h"

namespace {

const std::string kCorpus = std::string(KORVAN_SOURCE_DIR) + "/tests/core/corpus/";

TEST(ReaderMutations, HexLoader) {
  korvan_fuzz::run_mutations(korvan_fuzz::fuzz_hex_loader, kCorpus + "core_hex_loader_fuzz", KORVAN_MUTATION_ROUNDS);
}

TEST(ReaderMutations, Environment) {
  korvan_fuzz::run_mutations(korvan_fuzz::fuzz_environment, kCorpus + "core_environment_fuzz", KORVAN_MUTATION_ROUNDS);
}

}  // namespace
