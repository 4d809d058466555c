// The ARCNET event reader under mutated seed files, through the entry of its
// fuzz target (which also reads back every event as the trace writes it).
#include <gtest/gtest.h>

#include <string>

#include "tests/arcnet/event20010_fuzz_entry.h"
#include "tests/fuzz/mutation_driver.h"

TEST(Event20010Mutations, ReadToTheEndAndBack) {
  korvan_fuzz::run_mutations(korvan_fuzz::fuzz_event20010,
                             std::string(KORVAN_SOURCE_DIR) + "/tests/arcnet/corpus/arcnet_event20010_fuzz",
                             KORVAN_MUTATION_ROUNDS);
}
