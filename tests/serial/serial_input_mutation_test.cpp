// The serial input under its corpus and mutated byte streams, through the
// entry of its fuzz target; a failed check aborts the test.
#include <gtest/gtest.h>

#include <string>

#include "tests/fuzz/mutation_driver.h"
#include "tests/serial/serial_input_fuzz_entry.h"

TEST(SerialInputMutations, NothingIsLostOrMade) {
  korvan_fuzz::run_mutations(korvan_fuzz::fuzz_serial_input,
                             std::string(KORVAN_SOURCE_DIR) + "/tests/serial/corpus/serial_input_fuzz",
                             50);  // a run each: a few rounds
}
