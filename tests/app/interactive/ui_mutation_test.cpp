// The whole interactive program under its corpus and mutated sessions,
// through the entry of its fuzz target; a crash or a hang fails the test.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/interactive/ui_fuzz_entry.h"
#include "tests/fuzz/mutation_driver.h"

TEST(InteractiveMutations, SessionsEndWithTheirInput) {
  korvan_fuzz::run_mutations(korvan_fuzz::fuzz_interactive,
                             std::string(KORVAN_SOURCE_DIR) + "/tests/app/interactive/corpus/app_ui_fuzz",
                             5);  // a whole session each: a few rounds
}
