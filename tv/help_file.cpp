/*
 * Loads, checks, indexes and writes the topics of a help file. Both a path and a block of memory
 * end in readBytes, while a stream is wrapped in a size cap; all of them then go through
 * readTopics. That fills the topic list and builds the sorted context index, or empties both
 * through fail(). Lookups by context rely on that index, so it has to be rebuilt whenever the
 * topics change.
 */
#include "tv/help_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tv/capped_stream.h"

namespace tv {

namespace {

constexpr char kMagic[4] = {'K', 'H', 'L', 'P'};

// Reads from bytes in memory and notes whether the first failed read ran
// past their end, which tells a truncated file from a damaged one.
class TBytesInStream final : public ipstream {
 public:
  explicit TBytesInStream(std::string_view bytes) : bytes_(bytes) {}
  size_t readBytes(void* data, size_t count) override {
    // pos_ never passes the size, so the subtraction cannot wrap.
    const size_t n = std::min(count, bytes_.size() - pos_);
    if (n) std::memcpy(data, bytes_.data() + pos_, n);
    pos_ += n;
    // Only a short read on a stream that is still good counts; one that follows an earlier error
    // says nothing about the file's length.
    if (n < count && good()) pastEnd = true;
    return n;
  }
  bool atEnd() const { return pos_ == bytes_.size(); }
  bool pastEnd = false;

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

}  // namespace

std::string_view helpStatusText(THelpStatus status) {
  switch (status) {
    case THelpStatus::ok: return "Help file read";
    case THelpStatus::cannotOpen: return "Could not open help file";
    case THelpStatus::tooLarge: return "Help file is too large";
    case THelpStatus::notHelp: return "Not a help file of this program";
    case THelpStatus::truncated: return "Help file is truncated";
    case THelpStatus::damaged: return "Help file is damaged";
  }
  // Reached only by a value that is none of the enumerators.
  return "Help file is damaged";
}

void registerHelp() { TStreamableTypes::registerType(THelpTopic::streamName, &THelpTopic::build); }

THelpFile::THelpFile(std::vector<THelpTopic> topics) : topics_(std::move(topics)) {
  if (!buildIndex()) fail(THelpStatus::damaged);
}

// Keeps the rule that any status but ok goes with an empty object.
THelpStatus THelpFile::fail(THelpStatus s) {
  topics_.clear();
  index_.clear();
  status_ = s;
  return s;
}

THelpStatus THelpFile::open(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return fail(THelpStatus::cannotOpen);
  // Read one byte more than the cap to see a file that is too large
  // without taking in all of it.
  std::string bytes;
  char chunk[16384];
  bool readError = false;
  for (;;) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, f);
    bytes.append(chunk, n);
    if (bytes.size() > kMaxFileBytes) break;
    // A short chunk means the end or an error, and ferror tells which. A file of exactly 32768
    // bytes fills two chunks and ends on a third read of 0.
    if (n < sizeof chunk) {
      readError = std::ferror(f) != 0;  // a directory fails here
      break;
    }
  }
  std::fclose(f);
  if (readError) return fail(THelpStatus::cannotOpen);
  if (bytes.size() > kMaxFileBytes) return fail(THelpStatus::tooLarge);
  return readBytes(bytes);
}

THelpStatus THelpFile::readBytes(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes) return fail(THelpStatus::tooLarge);
  TBytesInStream is(bytes);
  const THelpStatus s = readTopics(is);
  // Bytes left over after the last topic make the file damaged. A file cut inside its header, say
  // 3 bytes long, stays notHelp, since only damaged turns into truncated.
  if (s == THelpStatus::ok && !is.atEnd()) return fail(THelpStatus::damaged);
  if (s == THelpStatus::damaged && is.pastEnd) return fail(THelpStatus::truncated);
  return s;
}

THelpStatus THelpFile::read(ipstream& is) {
  TCappedInStream capped(is, kMaxFileBytes);
  const THelpStatus s = readTopics(capped);
  if (s == THelpStatus::ok) return s;
  // A wrong header or a bad link is no failed read of the caller's stream, so the error is set on
  // it here. Bytes after the last topic are left unread and are not an error.
  is.setError();
  return capped.overCap ? fail(THelpStatus::tooLarge) : s;
}

THelpStatus THelpFile::readTopics(ipstream& is) {
  topics_.clear();
  index_.clear();
  char magic[4] = {};
  // The length is checked apart from good(), because a direct readBytes may come up short without
  // setting the error state.
  const bool whole = is.readBytes(magic, sizeof magic) == sizeof magic;
  const uint16_t version = is.readWord();
  if (!whole || !is.good() || std::memcmp(magic, kMagic, sizeof magic) != 0 || version != kFormatVersion) {
    is.setError();
    return fail(THelpStatus::notHelp);
  }
  const uint32_t count = is.readLong();
  // A count of 4097 sets the error, so the loop ends before the first topic. Within the limit,
  // memory still grows only with topics really read.
  if (count > kMaxTopics) is.setError();
  for (uint32_t i = 0; i < count && is.good(); ++i) {
    THelpTopic t;
    t.read(is);
    if (is.good()) topics_.push_back(std::move(t));
  }
  if (!is.good() || !buildIndex()) {
    is.setError();
    return fail(THelpStatus::damaged);
  }
  status_ = THelpStatus::ok;
  return status_;
}

// Links are checked once all topics are in, since they may point forwards. Sorting puts equal
// contexts side by side, so comparing neighbours finds duplicates, even one topic listing a
// context twice. On false the index may be left partly filled, and the callers clear it with
// fail().
bool THelpFile::buildIndex() {
  index_.clear();
  for (uint32_t i = 0; i < topics_.size(); ++i) {
    for (uint16_t c : topics_[i].contexts) index_.emplace_back(c, i);
    for (const THelpBlock& b : topics_[i].blocks)
      for (const THelpCrossRef& r : b.refs)
        if (r.target >= topics_.size()) return false;
  }
  std::sort(index_.begin(), index_.end());
  for (size_t i = 1; i < index_.size(); ++i)
    if (index_[i].first == index_[i - 1].first) return false;
  return true;
}

void THelpFile::write(opstream& os) const {
  os.writeBytes(kMagic, sizeof kMagic);
  os.writeWord(kFormatVersion);
  os.writeLong(uint32_t(topics_.size()));
  for (const THelpTopic& t : topics_) t.write(os);
}

int THelpFile::topicIndex(uint16_t context) const {
  // Topic 0 makes this the smallest pair for the context. With entries (3, 1) and (7, 0), context
  // 7 finds topic 0, while 5 also lands on (7, 0), differs and gives -1.
  auto it = std::lower_bound(index_.begin(), index_.end(), std::make_pair(context, uint32_t(0)));
  return (it != index_.end() && it->first == context) ? int(it->second) : -1;
}

// The pointer leads into topics_ and is good only until the next load.
const THelpTopic* THelpFile::topic(uint16_t context) const {
  const int i = topicIndex(context);
  return i < 0 ? nullptr : &topics_[size_t(i)];
}

// Names are not checked for duplicates on loading; the first topic with the name wins.
int THelpFile::topicIndex(std::string_view name) const {
  for (size_t i = 0; i < topics_.size(); ++i)
    if (topics_[i].name == name) return int(i);
  return -1;
}

}  // namespace tv
