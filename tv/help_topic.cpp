/*
 * Turns a topic into a flat stream record and back. Each list is written after its count, and read
 * takes the fields in the order write puts them, so the two must change together. A check that
 * fails in read sets the stream's error state, which also ends the loops.
 */
#include "tv/help_topic.h"

namespace tv {

void THelpTopic::write(opstream& os) const {
  os.writeString(name);
  os.writeString(title);
  os.writeWord(uint16_t(contexts.size()));
  for (uint16_t c : contexts) os.writeWord(c);
  os.writeLong(uint32_t(blocks.size()));
  for (const THelpBlock& b : blocks) {
    os.writeByte(b.kind);
    os.writeString(b.text);
    os.writeWord(uint16_t(b.refs.size()));
    for (const THelpCrossRef& r : b.refs) {
      os.writeLong(r.offset);
      os.writeLong(r.length);
      os.writeLong(r.target);
    }
  }
}

void THelpTopic::read(ipstream& is) {
  name = is.readString(kMaxNameLength);
  title = is.readString(kMaxTitleLength);
  const uint16_t nContexts = is.readWord();
  if (nContexts > kMaxContexts) is.setError();
  for (uint16_t i = 0; i < nContexts && is.good(); ++i) contexts.push_back(is.readWord());
  const uint32_t nBlocks = is.readLong();
  if (nBlocks > kMaxBlocks) is.setError();
  for (uint32_t i = 0; i < nBlocks && is.good(); ++i) {
    THelpBlock b;
    const uint8_t kind = is.readByte();
    if (kind > THelpBlock::verbatim) is.setError();
    b.kind = THelpBlock::Kind(kind);
    b.text = is.readString(kMaxTextLength);
    const uint16_t nRefs = is.readWord();
    if (nRefs > kMaxRefsPerBlock) is.setError();
    uint64_t end = 0;  // of the previous reference: they come in order
    for (uint16_t j = 0; j < nRefs && is.good(); ++j) {
      THelpCrossRef r;
      r.offset = is.readLong();
      r.length = is.readLong();
      r.target = is.readLong();
      // Added in 64 bits: in 32 bits, offset 0xFFFFFFFF plus length 2 would wrap to 1 and pass as
      // inside the text.
      const uint64_t stop = uint64_t(r.offset) + r.length;
      if (r.length == 0 || r.offset < end || stop > b.text.size()) is.setError();
      end = stop;
      b.refs.push_back(r);
    }
    // A block that failed a check is dropped; those read before it stay in the topic.
    if (is.good()) blocks.push_back(std::move(b));
  }
}

TStreamable* THelpTopic::build() { return new THelpTopic; }

}  // namespace tv
