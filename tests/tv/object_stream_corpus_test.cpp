// The object-stream fuzz target's corpus, and every input a campaign kept,
// read again through the target's entry: a regression shows here.
#include <gtest/gtest.h>

#include <string>

#include "tests/fuzz/mutation_driver.h"
#include "tests/tv/app_fixture.h"
#include "tests/tv/object_stream_fuzz_entry.h"

namespace {

TEST(ObjectStreamFuzz, CorpusReadsAgain) {
  tv::test::AppFixture f(40, 12);
  const std::string dir = std::string(KORVAN_SOURCE_DIR) + "/tests/tv/corpus/tv_object_stream_fuzz";
  const auto seeds = korvan_fuzz::read_corpus(dir);
  ASSERT_FALSE(seeds.empty());
  for (const std::string& s : seeds) tv::test::readObjectStreamForFuzz(s, *tv::TProgram::deskTop);
  for (const std::string& s : korvan_fuzz::read_kept(dir)) tv::test::readObjectStreamForFuzz(s, *tv::TProgram::deskTop);
  EXPECT_EQ(tv::TProgram::deskTop->views().size(), 1u);
}

}  // namespace
