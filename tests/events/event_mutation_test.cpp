// The stimulus event reader under mutated seed files, through the entry of
// its fuzz target; a failed check aborts the test.
#include <gtest/gtest.h>

#include <string>

#include "tests/events/event_reader_fuzz_entry.h"
#include "tests/fuzz/mutation_driver.h"

TEST(EventReaderMutations, ReadToTheEnd) {
  korvan_fuzz::run_mutations(korvan_fuzz::fuzz_event_reader,
                             std::string(KORVAN_SOURCE_DIR) + "/tests/events/corpus/events_event_reader_fuzz",
                             KORVAN_MUTATION_ROUNDS);
}
