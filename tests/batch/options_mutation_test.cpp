// The whole command line in process under its corpus and mutated command
// lines, through the entry of its fuzz target; a failed check aborts.
#include <gtest/gtest.h>

#include <string>

#include "tests/batch/options_fuzz_entry.h"
#include "tests/fuzz/mutation_driver.h"

TEST(CommandLineMutations, StatusTellsWhatRan) {
  korvan_fuzz::run_mutations(korvan_fuzz::fuzz_command_line,
                             std::string(KORVAN_SOURCE_DIR) + "/tests/batch/corpus/batch_options_fuzz",
                             20);  // a whole run each: a few rounds
}
