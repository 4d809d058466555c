// The help file: written and read back, found by context, refused with a
// clear status when missing, too large, truncated or damaged, and read
// without a crash, a hang or a leak under mutated bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "tests/tv/help/help_fixture.h"
#include "tests/tv/help/help_reader_fuzz_entry.h"
#include "tv/file_stream.h"

namespace tv {
namespace {

using test::compiledHelp;
using test::helpBytes;

// A help file written field by field, whatever its topics hold.
std::string rawFile(const std::vector<THelpTopic>& topics, uint16_t version = THelpFile::kFormatVersion,
                    uint32_t count = UINT32_MAX) {
  // Writes the header, four tag bytes, a version word and a topic count, then the topics with no
  // check of their content, so that tests can build files a reader must refuse.
  TMemoryOutStream os;
  os.writeBytes("KHLP", 4);
  os.writeWord(version);
  // UINT32_MAX stands for the real number of topics. A test that wants a huge false count
  // therefore has to pass something else, such as 0xFFFFFFFF - 1.
  os.writeLong(count == UINT32_MAX ? uint32_t(topics.size()) : count);
  for (const THelpTopic& t : topics) t.write(os);
  return os.data();
}

// Builds a topic with a single paragraph, so a test can vary its contexts, text and references
// while the rest stays valid.
THelpTopic topicWith(std::vector<uint16_t> contexts, std::string text, std::vector<THelpCrossRef> refs = {}) {
  THelpTopic t;
  t.name = "T";
  t.title = "Title";
  t.contexts = std::move(contexts);
  t.blocks.push_back({THelpBlock::paragraph, std::move(text), std::move(refs)});
  return t;
}

// The path depends on the process id alone. Two of these alive at once in one process would share
// a directory, and the first to go would delete the other's files.
struct TempDir {
  TempDir() : path(std::filesystem::temp_directory_path() / ("korvan-help-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string file(const std::string& name, const std::string& bytes) const {
    const std::string p = (path / name).string();
    // Binary mode keeps the bytes as they are, and the temporary stream has closed the file before
    // the path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  std::filesystem::path path;
};

TEST(HelpFile, WrittenAndReadBackFindsTopicsByContext) {
  auto written = compiledHelp();
  TempDir dir;
  THelpFile f;
  ASSERT_EQ(f.open(dir.file("a.hlp", helpBytes(*written))), THelpStatus::ok);
  EXPECT_EQ(f.topics(), written->topics());
  ASSERT_EQ(f.topicCount(), 3u);
  EXPECT_EQ(f.topic(1)->title, "Introduction");
  // Contexts 1 and 5 belong to the same topic, so both lookups must give the same pointer.
  EXPECT_EQ(f.topic(5), f.topic(1));
  EXPECT_EQ(f.topic(2)->name, "Keys");
  EXPECT_EQ(f.topic(0), nullptr);
  EXPECT_EQ(f.topic(3), nullptr);
  EXPECT_EQ(f.topicIndex("More"), 2);
  // The cross-references lead to the topics they name.
  const THelpBlock& b = f.topic(1)->blocks[0];
  ASSERT_EQ(b.refs.size(), 1u);
  EXPECT_EQ(b.text.substr(b.refs[0].offset, b.refs[0].length), "the keys");
  // A target is a position in the topic list, not a help context: Keys is found under context 2
  // but is target 1.
  EXPECT_EQ(b.refs[0].target, 1u);
}

TEST(HelpFile, TopicIsARegisteredStreamableClass) {
  // Registration comes first because readObject has to find the class by what the stream says
  // about it.
  registerHelp();
  const auto file = compiledHelp();
  const THelpTopic& t = file->topics()[0];
  TMemoryOutStream os;
  os.writeObject(&t);
  TMemoryInStream is(os.data());
  // The caller owns the object that readObject returns.
  std::unique_ptr<TStreamable> back(is.readObject());
  ASSERT_TRUE(is.good());
  auto* topic = dynamic_cast<THelpTopic*>(back.get());
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(*topic, t);
}

TEST(HelpFile, BadFilesAreRefusedWithTheirReason) {
  const std::string good = helpBytes(*compiledHelp());
  const THelpTopic plain = topicWith({1}, "some text");
  THelpTopic badKind = plain;
  badKind.blocks[0].kind = THelpBlock::Kind(7);
  // Written by hand up to the text length: name, title, no contexts, one block, its kind, and then
  // a length with no text behind it. The expected status is damaged, not truncated, so the limit
  // must be checked before the missing bytes are noticed.
  TMemoryOutStream hugeText;
  hugeText.writeBytes("KHLP", 4);
  hugeText.writeWord(THelpFile::kFormatVersion);
  hugeText.writeLong(1);
  hugeText.writeString("T");
  hugeText.writeString("Title");
  hugeText.writeWord(0);
  hugeText.writeLong(1);
  hugeText.writeByte(0);
  hugeText.writeLong(0x7FFFFFFF);  // a text length no help file has
  // The reference cases use "some text", nine characters long. Offset 5 with length 10 would end
  // at 15; {0, 4} and {2, 3} share characters 2 and 3; target 1 does not exist when the only topic
  // is number 0.
  struct Case {
    const char* what;
    std::string bytes;
    THelpStatus expected;
  } cases[] = {
      {"empty", "", THelpStatus::notHelp},
      {"another format", "KHLX" + good.substr(4), THelpStatus::notHelp},
      {"another version", rawFile({plain}, 2), THelpStatus::notHelp},
      {"cut inside a topic", good.substr(0, good.size() / 2), THelpStatus::truncated},
      {"fewer topics than counted", rawFile({plain}, THelpFile::kFormatVersion, 2), THelpStatus::truncated},
      {"a byte after the end", good + "x", THelpStatus::damaged},
      {"topic count past the limit", rawFile({plain}, THelpFile::kFormatVersion, 0xFFFFFFFF - 1), THelpStatus::damaged},
      {"text length past the limit", hugeText.data(), THelpStatus::damaged},
      {"unknown block kind", rawFile({badKind}), THelpStatus::damaged},
      {"reference past its text", rawFile({topicWith({1}, "some text", {{5, 10, 0}})}), THelpStatus::damaged},
      {"empty reference", rawFile({topicWith({1}, "some text", {{5, 0, 0}})}), THelpStatus::damaged},
      {"overlapping references", rawFile({topicWith({1}, "some text", {{0, 4, 0}, {2, 3, 0}})}), THelpStatus::damaged},
      {"reference to no topic", rawFile({topicWith({1}, "some text", {{0, 4, 1}})}), THelpStatus::damaged},
      {"one context, two topics", rawFile({plain, topicWith({2, 1}, "x")}), THelpStatus::damaged},
  };
  for (const Case& c : cases) {
    THelpFile f;
    EXPECT_EQ(f.readBytes(c.bytes), c.expected) << c.what;
    // A refused file leaves no topics behind, not even those read before the fault.
    EXPECT_EQ(f.topicCount(), 0u) << c.what;
    EXPECT_FALSE(f.ok()) << c.what;
    EXPECT_EQ(f.topic(1), nullptr) << c.what;
  }
  // The same through a stream: its error state is set.
  TMemoryInStream is(good.substr(0, 20));
  THelpFile f;
  EXPECT_EQ(f.read(is), THelpStatus::damaged);
  EXPECT_FALSE(is.good());
}

TEST(HelpFile, StreamsAreReadUpToTheSizeCap) {
  TempDir dir;
  const std::string path = dir.file("a.hlp", helpBytes(*compiledHelp()));
  ifpstream in(path);
  THelpFile f;
  EXPECT_EQ(f.read(in), THelpStatus::ok);
  EXPECT_EQ(f.topicCount(), 3u);
  // Well-formed, but more than a help file may be: refused at the cap.
  THelpTopic big;
  // Adds blocks of the largest permitted length until their text alone exceeds the cap. With a cap
  // of 10 and a length of 4 it would add three blocks, 12 bytes. No single block breaks a rule, so
  // the total size is the sole reason to refuse.
  for (size_t i = 0; i * THelpTopic::kMaxTextLength <= THelpFile::kMaxFileBytes; ++i)
    big.blocks.push_back({THelpBlock::paragraph, std::string(THelpTopic::kMaxTextLength, 'x'), {}});
  TMemoryInStream is(rawFile({big}));
  EXPECT_EQ(f.read(is), THelpStatus::tooLarge);
  EXPECT_FALSE(is.good());
  // The same reader held three topics a moment ago; a refused read drops them.
  EXPECT_EQ(f.topicCount(), 0u);
}

TEST(HelpFile, PathsThatCannotBeReadOrAreTooLarge) {
  TempDir dir;
  THelpFile f;
  EXPECT_EQ(f.open((dir.path / "missing.hlp").string()), THelpStatus::cannotOpen);
  EXPECT_EQ(f.open(dir.path.string()), THelpStatus::cannotOpen);  // a directory
  // One byte over the cap. The content is no help file either, yet the answer is tooLarge, so size
  // is judged before the header.
  EXPECT_EQ(f.open(dir.file("big.hlp", std::string(THelpFile::kMaxFileBytes + 1, 'K'))), THelpStatus::tooLarge);
  EXPECT_EQ(helpStatusText(THelpStatus::cannotOpen), "Could not open help file");
  // A good file read after a refused one is taken whole.
  EXPECT_EQ(f.open(dir.file("a.hlp", helpBytes(*compiledHelp()))), THelpStatus::ok);
  EXPECT_EQ(f.topicCount(), 3u);
}

// Mutations of a good help file: bit flips, boundary values written over
// counts and lengths, cuts, insertions and copied stretches (which repeat
// topics, contexts and references). None may crash, hang or leak.
TEST(HelpFile, MutatedFilesNeverCrash) {
  const std::string seed = helpBytes(*compiledHelp());
  // A fixed seed gives the same mutations on each run, so a failure can be repeated.
  std::mt19937 rng(20051);
  // Answers 0 for an empty range, because an earlier cut may have emptied the string and a
  // remainder by zero is undefined.
  auto pick = [&](size_t n) { return n ? size_t(rng() % n) : 0; };
  const uint32_t values[] = {0, 1, 2, 3, 0x7F, 0x80, 0xFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFF};
  int accepted = 0;
  int refused = 0;
  for (int iteration = 0; iteration < 4000; ++iteration) {
    std::string s = seed;
    // One to three mutations are applied on top of each other to a fresh copy of the seed.
    const int count = 1 + int(pick(3));
    for (int m = 0; m < count; ++m) {
      switch (pick(6)) {
        case 0:
          if (!s.empty()) s[pick(s.size())] ^= char(1u << pick(8));
          break;
        case 1:
          if (s.size() >= 4) {
            const uint32_t v = values[pick(std::size(values))];
            // The last possible start is size - 4, so a four-byte value fits. Bytes go in with the
            // lowest first: 0x10000 written at width 2 is two zero bytes.
            const size_t at = pick(s.size() - 3);
            const size_t width = pick(2) ? 4 : 2;
            for (size_t k = 0; k < width && at + k < s.size(); ++k) s[at + k] = char(v >> (8 * k));
          }
          break;
        case 2: s.resize(pick(s.size() + 1)); break;
        case 3: s.insert(pick(s.size() + 1), std::string(1 + pick(8), char(rng()))); break;
        case 4: {
          const size_t from = pick(s.size());
          // On an empty string, from is 0 and the piece is empty; near the end, substr shortens
          // the piece to what is left.
          const std::string piece = s.substr(from, 1 + pick(64));
          s.insert(pick(s.size() + 1), piece);
          break;
        }
        default:
          // The string needs to be non-empty here for pick to give a real position; erase itself
          // stops at the end.
          if (!s.empty()) s.erase(pick(s.size()), 1 + pick(16));
          break;
      }
    }
    test::helpReaderFuzzOne(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    // A new reader each time, so no result depends on the file before it.
    THelpFile f;
    (f.readBytes(s) == THelpStatus::ok ? accepted : refused)++;
  }
  // Both outcomes occur, so the mutations reach past the header.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace tv
