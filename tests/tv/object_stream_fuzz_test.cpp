// A short mutation loop over sample streams, through the same entry as the
// libFuzzer target: cuts, flipped bytes, rewritten integers (links and
// counts) and objects replaced by references to every object of the stream
// (themselves, their owners, finished and unread ones).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/tv/app_fixture.h"
#include "tests/tv/object_stream_fuzz_entry.h"
#include "tests/tv/stream_sample.h"

namespace tv {
namespace {

struct ObjectSpan {
  size_t begin;
  size_t header;  // the tag and the name
  size_t end;  // 0 when it does not read on its own
};

// Objects start with the object tag and a registered name.
std::vector<ObjectSpan> objectSpans(const std::string& data) {
  std::vector<ObjectSpan> spans;
  for (size_t p = 0; p + 5 < data.size(); ++p) {
    if (data[p] != 1) continue;
    TMemoryInStream lenIn(data.substr(p + 1, 4));
    const uint32_t len = lenIn.readLong();
    if (len == 0 || len > 64 || p + 5 + len > data.size()) continue;
    if (!TStreamableTypes::lookup(data.substr(p + 5, len))) continue;
    ObjectSpan s{p, 5 + len, 0};
    TMemoryInStream alone(data.substr(p));
    std::unique_ptr<TStreamable> obj(alone.readOwnedObject());
    if (obj) s.end = data.size() - alone.remaining();
    spans.push_back(s);
  }
  return spans;
}

std::string reference(uint32_t index) {
  TMemoryOutStream out;
  out.writeByte(2);
  out.writeLong(index);
  return out.data();
}

std::vector<std::string> mutations(const std::string& data) {
  std::vector<std::string> m;
  for (size_t n = 0; n < data.size(); ++n) m.push_back(data.substr(0, n));
  for (size_t i = 0; i < data.size(); ++i) {
    std::string bad = data;
    bad[i] = char(bad[i] ^ 0xFF);
    m.push_back(bad);
  }
  std::mt19937 rng(20051);
  for (int k = 0; k < 300; ++k) {
    std::string bad = data;
    for (int j = 0; j < 3; ++j) bad[rng() % bad.size()] ^= char(1u << (rng() % 8));
    m.push_back(bad);
  }
  // Integers: where one looks like a small number (a link, an index, a
  // count, a coordinate) every value of the set; elsewhere one of them.
  const uint32_t values[] = {0xFFFFFFFFu, 0u, 1u, 2u, 3u, 0x7FFFFFFFu};
  for (size_t i = 0; i + 4 <= data.size(); ++i) {
    TMemoryInStream at(data.substr(i, 4));
    const int32_t old = at.readInt();
    for (size_t k = 0; k < std::size(values); ++k) {
      if ((old < -1 || old > 64) && k != i % std::size(values)) continue;
      std::string bad = data;
      for (int b = 0; b < 4; ++b) bad[i + size_t(b)] = char((values[k] >> (8 * b)) & 0xFF);
      m.push_back(bad);
    }
  }
  const std::vector<ObjectSpan> spans = objectSpans(data);
  const auto count = uint32_t(spans.size());
  for (const ObjectSpan& s : spans)
    for (uint32_t index = 0; index <= count + 1; ++index) {
      // Only the header: the object's fields follow as garbage.
      m.push_back(data.substr(0, s.begin) + reference(index) + data.substr(s.begin + s.header));
      if (s.end) m.push_back(data.substr(0, s.begin) + reference(index) + data.substr(s.end));
    }
  for (const ObjectSpan& s : spans) {
    if (!s.end) continue;
    const std::string span = data.substr(s.begin, s.end - s.begin);
    m.push_back(data.substr(0, s.begin) + data.substr(s.end));  // left out
    m.push_back(data.substr(0, s.end) + span + data.substr(s.end));  // twice
    m.push_back(data.substr(0, s.begin) + std::string(1, '\0') + data.substr(s.end));  // null
  }
  return m;
}

TEST(ObjectStreamFuzz, MutatedStreamsNeverCrashLeakOrHang) {
  test::AppFixture f(40, 12);
  // Every fourth run shows the views on the screen; the others read into a
  // group off the screen, which is quicker under the sanitizers.
  TGroup offScreen(TRect(0, 0, 80, 25));
  const std::vector<std::string> seeds = test::sampleStreams();
  // KORVAN_STREAM_SEEDS names a directory to write the seeds to, as a
  // starting corpus for the libFuzzer target.
  if (const char* dir = std::getenv("KORVAN_STREAM_SEEDS"))
    for (size_t i = 0; i < seeds.size(); ++i)
      std::ofstream(std::string(dir) + "/seed" + std::to_string(i), std::ios::binary) << seeds[i];
  size_t runs = 0;
  for (const std::string& seed : seeds) {
    // The seed itself reads whole.
    TMemoryInStream check(seed);
    std::unique_ptr<TStreamable> first(check.readOwnedObject());
    ASSERT_TRUE(check.good());
    for (const std::string& m : mutations(seed)) {
      test::readObjectStreamForFuzz(m, runs % 4 == 0 ? *TProgram::deskTop : offScreen);
      ++runs;
    }
  }
  EXPECT_GT(runs, 1000u);
  // The desktop holds nothing of the streams afterwards.
  EXPECT_EQ(TProgram::deskTop->views().size(), 1u);
  EXPECT_TRUE(offScreen.views().empty());
}

}  // namespace
}  // namespace tv
