// The Source window's file reader under its corpus and mutated sources,
// through the entry of its fuzz target; a failed check aborts the test.
#include <gtest/gtest.h>

#include <string>

#include "tests/fuzz/mutation_driver.h"
#include "tests/views/source_text_fuzz_entry.h"

TEST(SourceTextMutations, EveryLineCanBeDrawn) {
  korvan_fuzz::run_mutations(korvan_fuzz::fuzz_source_text,
                             std::string(KORVAN_SOURCE_DIR) + "/tests/views/corpus/views_source_text_fuzz",
                             KORVAN_MUTATION_ROUNDS);
}
