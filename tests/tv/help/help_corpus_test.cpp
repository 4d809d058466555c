// The help reader's fuzz corpus (the program's own help file among it), and
// every input a campaign kept, read again through the target's entry.
#include <gtest/gtest.h>

#include <string>

#include "tests/fuzz/mutation_driver.h"
#include "tests/tv/help/help_reader_fuzz_entry.h"

namespace {

TEST(HelpFile, FuzzCorpusReadsAgain) {
  const std::string dir = std::string(KORVAN_SOURCE_DIR) + "/tests/tv/help/corpus/tv_help_reader_fuzz";
  auto inputs = korvan_fuzz::read_corpus(dir);
  ASSERT_FALSE(inputs.empty());
  for (const std::string& s : korvan_fuzz::read_kept(dir)) inputs.push_back(s);
  for (const std::string& s : inputs) tv::test::helpReaderFuzzOne(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

}  // namespace
