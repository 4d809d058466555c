// THelpFile: the topics of a help file and the index from help context to
// topic. The file is written and read through the object streams:
//
//   "KHLP", format version (word), topic count (long), then the topics'
//   fields one after the other (THelpTopic::write).
//
// Topics are stored by their fields, not as tagged objects, so that no name
// in the file decides which class the reader builds.
//
// Reading never trusts the file: it is at most kMaxFileBytes, every count
// and length is bounded before use, every cross-reference must lead to a
// topic of the file and no context may lead to two topics. A file that
// fails any of this leaves the object empty with a status that says why.
//
//   auto help = std::make_shared<tv::THelpFile>();
//   if (help->open("DUVODAR.HLP") != tv::THelpStatus::ok) ... report it
//   const tv::THelpTopic* t = help->topic(ctx);   // null: no topic
//
// or over a stream: tv::ifpstream is(path); ... help->read(is).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tv/help_topic.h"
#include "tv/streamable.h"

namespace tv {

enum class THelpStatus : uint8_t {
  ok,
  cannotOpen,  // missing or unreadable
  tooLarge,  // larger than kMaxFileBytes
  notHelp,  // no help file header, or another format version
  truncated,  // ends inside a topic
  damaged,  // a count, length or link out of bounds, or bytes after the end
};

// A short message for the status ("Help file is damaged").
std::string_view helpStatusText(THelpStatus status);

// Registers THelpTopic with the object streams (the help reader itself
// does not need it).
void registerHelp();

class THelpFile {
 public:
  static constexpr uint16_t kFormatVersion = 1;
  static constexpr size_t kMaxFileBytes = size_t(4) << 20;
  static constexpr size_t kMaxTopics = 4096;

  THelpFile() = default;
  explicit THelpFile(std::vector<THelpTopic> topics);  // for the compiler and tests

  // Reads the whole file at path; on failure the object is empty.
  THelpStatus open(const std::string& path);
  // Reads a help file from a stream (at most kMaxFileBytes of it); on
  // failure the object is empty and the stream is in the error state.
  THelpStatus read(ipstream& is);
  // Reads a help file held in memory (what open does after loading it).
  THelpStatus readBytes(std::string_view bytes);
  void write(opstream& os) const;

  THelpStatus status() const { return status_; }
  bool ok() const { return status_ == THelpStatus::ok; }

  // The topic of a help context, null when the file has none.
  const THelpTopic* topic(uint16_t context) const;
  int topicIndex(uint16_t context) const;  // -1 when none
  int topicIndex(std::string_view name) const;
  const THelpTopic* topicAt(size_t index) const { return index < topics_.size() ? &topics_[index] : nullptr; }
  size_t topicCount() const { return topics_.size(); }
  const std::vector<THelpTopic>& topics() const { return topics_; }

 private:
  THelpStatus fail(THelpStatus s);
  THelpStatus readTopics(ipstream& is);
  bool buildIndex();  // false when two topics share a context or a link leads nowhere

  std::vector<THelpTopic> topics_;
  std::vector<std::pair<uint16_t, uint32_t>> index_;  // context -> topic, sorted
  THelpStatus status_ = THelpStatus::ok;
};

}  // namespace tv
