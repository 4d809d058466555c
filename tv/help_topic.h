// THelpTopic: one topic of a help file: its name, title, the help contexts
// that lead to it and its body. The body is a list of blocks: paragraphs,
// wrapped to the viewer's width, and verbatim lines, shown as they are (an
// empty verbatim line is a blank line). Text is in the screen's character
// set. A cross-reference marks a span of a block's text and names the
// topic it leads to by its index in the help file.
//
// A topic reads only what its limits allow: every count and length is
// checked before anything is allocated for it, and a topic that breaks a
// limit or refers outside its own text puts the stream in the error state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tv/streamable.h"

namespace tv {

struct THelpCrossRef {
  uint32_t offset = 0;  // first character in the block's text
  uint32_t length = 0;  // at least one character
  uint32_t target = 0;  // topic index in the help file
  friend bool operator==(const THelpCrossRef&, const THelpCrossRef&) = default;
};

struct THelpBlock {
  enum Kind : uint8_t { paragraph = 0, verbatim = 1 };
  Kind kind = paragraph;
  std::string text;
  std::vector<THelpCrossRef> refs;  // in text order, not overlapping
  friend bool operator==(const THelpBlock&, const THelpBlock&) = default;
};

class THelpTopic : public TStreamable {
 public:
  // Far above what a real help file needs; they bound what a damaged file
  // can make the reader allocate.
  static constexpr size_t kMaxNameLength = 64;
  static constexpr size_t kMaxTitleLength = 256;
  static constexpr size_t kMaxContexts = 256;
  static constexpr size_t kMaxBlocks = 4096;
  static constexpr size_t kMaxTextLength = 16384;
  static constexpr size_t kMaxRefsPerBlock = 1024;

  std::string name;
  std::string title;
  std::vector<uint16_t> contexts;
  std::vector<THelpBlock> blocks;

  friend bool operator==(const THelpTopic& a, const THelpTopic& b) {
    return a.name == b.name && a.title == b.title && a.contexts == b.contexts && a.blocks == b.blocks;
  }

  // Streams: name, title, the contexts, then each block: kind, text and
  // cross-references (offset, length, target).
  const char* streamableName() const override { return streamName; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* streamName = "THelpTopic";
};

}  // namespace tv
