// The symbol readers under their corpus and mutated seed files, through the
// entry of their fuzz target; a failed check aborts the test.
#include <gtest/gtest.h>

#include <string>

#include "tests/fuzz/mutation_driver.h"
#include "tests/symbols/symbol_fuzz_entry.h"

TEST(SymbolReaderMutations, EveryRecordTakenIsFoundAgain) {
  korvan_fuzz::run_mutations(korvan_fuzz::fuzz_symbol_readers,
                             std::string(KORVAN_SOURCE_DIR) + "/tests/symbols/corpus/symbols_reader_fuzz",
                             KORVAN_MUTATION_ROUNDS);
}
