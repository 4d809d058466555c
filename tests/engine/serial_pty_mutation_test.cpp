// The --serial-pty line under its corpus and mutated byte streams, through
// the entry of its fuzz target; a failed check aborts the test.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/serial_pty_fuzz_entry.h"
#include "tests/fuzz/mutation_driver.h"

TEST(SerialPtyMutations, TheConsoleKeepsItsBounds) {
  korvan_fuzz::run_mutations(korvan_fuzz::fuzz_serial_pty,
                             std::string(KORVAN_SOURCE_DIR) + "/tests/engine/corpus/engine_serial_pty_fuzz",
                             20);  // a pseudo-terminal and a run each: a few rounds
}
