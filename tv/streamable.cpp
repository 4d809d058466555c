/*
 * Writes view trees to a byte stream and rebuilds them. writeObject() and readObject() number
 * objects in the order they are begun, so a repeated object can be stored as an index; the class
 * name in the stream picks a build function from the registry, and the new object then reads its
 * own fields. Each read() must take the fields in exactly the order its write() puts them. Links
 * between sibling views travel as positions, held as fixups until the group has its views. Errors
 * are sticky: a bad field clears good(), and later object reads stop on it.
 */
#include "tv/streamable.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "tv/desktop.h"
#include "tv/frame.h"
#include "tv/scroll_bar.h"
#include "tv/scroller.h"
#include "tv/view.h"
#include "tv/window.h"

namespace tv {

namespace {

std::unordered_map<std::string, TStreamableBuilder>& registry() {
  static std::unordered_map<std::string, TStreamableBuilder> r;
  return r;
}

enum : uint8_t { tagNull = 0, tagObject = 1, tagReference = 2 };
// The outermost object is read at depth 0, so 64 levels pass and the 65th is an error; this bounds
// the recursion of readObject().
constexpr int kMaxNesting = 64;
// Bounds of what a sound stream holds: view coordinates, scroll values and
// the views of one group.
constexpr int32_t kMaxCoord = 32767;
constexpr int32_t kMaxScroll = 1 << 24;
constexpr uint32_t kMaxGroupViews = 4096;

}  // namespace

void TStreamableTypes::registerType(std::string_view name, TStreamableBuilder build) {
  registry()[std::string(name)] = build;
}

TStreamableBuilder TStreamableTypes::lookup(std::string_view name) {
  auto it = registry().find(std::string(name));
  return it == registry().end() ? nullptr : it->second;
}

// Must run before a stream with these classes is read, since readObject() fails on an unregistered
// name. Classes not listed, such as TStaticText and TStatusLine, need a registerType() call of
// their own.
void TStreamableTypes::registerFramework() {
  registerType(TView::name, &TView::build);
  registerType(TGroup::name, &TGroup::build);
  registerType(TFrame::name, &TFrame::build);
  registerType(TScrollBar::name, &TScrollBar::build);
  registerType(TScroller::name, &TScroller::build);
  registerType(TWindow::name, &TWindow::build);
  registerType(TBackground::name, &TBackground::build);
  registerType(TDeskTop::name, &TDeskTop::build);
}

void opstream::writeWord(uint16_t v) {
  const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
  writeBytes(b, 2);
}

void opstream::writeLong(uint32_t v) {
  // Shifts fix the byte order whatever the machine: 0x01020304 goes out as 04 03 02 01.
  const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  writeBytes(b, 4);
}

void opstream::writeString(std::string_view s) {
  writeLong(uint32_t(s.size()));
  writeBytes(s.data(), s.size());
}

void opstream::writeObject(const TStreamable* obj) {
  if (!obj) {
    writeByte(tagNull);
    return;
  }
  if (auto it = written_.find(obj); it != written_.end()) {
    writeByte(tagReference);
    writeLong(it->second);
    return;
  }
  // Numbered before its fields are written, because the reader also adds an object before reading
  // its fields: a group is 0, its first view 1. Numbering afterwards would make the two sides
  // disagree.
  const uint32_t index = uint32_t(written_.size());
  written_[obj] = index;
  writeByte(tagObject);
  writeString(obj->streamableName());
  obj->write(*this);
}

ipstream::~ipstream() = default;

uint8_t ipstream::readByte() {
  uint8_t b = 0;
  if (readBytes(&b, 1) != 1) setError();
  return b;
}

uint16_t ipstream::readWord() {
  uint8_t b[2] = {};
  if (readBytes(b, 2) != 2) setError();
  return uint16_t(b[0] | (b[1] << 8));
}

uint32_t ipstream::readLong() {
  uint8_t b[4] = {};
  if (readBytes(b, 4) != 4) setError();
  return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

// A value out of range still answers something usable: 0, or the bound nearest to it. For [-1,
// -1], an empty group's range, that is -1.
int32_t ipstream::readInt(int32_t lo, int32_t hi) {
  const int32_t v = readInt();
  if (v < lo || v > hi) {
    setError();
    return std::clamp(0, lo, hi);
  }
  return v;
}

uint32_t ipstream::readCount(uint32_t maxCount, size_t minBytesEach) {
  const uint32_t n = readLong();
  // Dividing what remains, rather than multiplying n, cannot overflow: with 10 bytes left and 4
  // bytes each, a count of 3 fails. A minBytesEach of 0 leaves just the maxCount test.
  if (!good() || n > maxCount || (minBytesEach > 0 && n > remaining() / minBytesEach)) {
    setError();
    return 0;
  }
  return n;
}

std::string ipstream::readString(size_t maxLength) {
  const uint32_t n = readLong();
  if (!good() || n > maxLength || n > remaining()) {
    setError();
    return {};
  }
  std::string s(n, '\0');
  if (readBytes(s.data(), n) != n) {
    setError();
    return {};
  }
  return s;
}

TStreamable* ipstream::readObject() { return readObject(true); }

TStreamable* ipstream::readOwnedObject() { return readObject(false); }

TStreamable* ipstream::readObject(bool allowReference) {
  if (!good()) return nullptr;
  const uint8_t tag = readByte();
  if (!good() || tag == tagNull) return nullptr;
  if (tag == tagReference) {
    const uint32_t index = readLong();
    // Only a finished object may be shared: one still being read is the
    // reader or an owner of it, and taking it in would make a cycle.
    if (!good() || !allowReference || index >= read_.size() || !read_[index].finished) {
      setError();
      return nullptr;
    }
    return read_[index].obj;
  }
  if (tag != tagObject || depth_ >= kMaxNesting) {
    setError();
    return nullptr;
  }
  const std::string name = readString(256);
  TStreamableBuilder build = good() ? TStreamableTypes::lookup(name) : nullptr;
  if (!build) {
    setError();  // an unknown class: its size is unknown, so the rest is lost
    return nullptr;
  }
  TStreamable* obj = build();
  // An index, not a reference into read_: reading the fields may add nested objects and move the
  // vector's storage.
  const size_t index = read_.size();
  read_.push_back({obj, false});
  ++depth_;
  obj->read(*this);
  --depth_;
  if (!good()) {
    // Its parts were read into it (a group's views are inserted), so
    // deleting it frees them; nothing else holds it once the stream failed.
    read_[index].obj = nullptr;
    delete obj;
    return nullptr;
  }
  read_[index].finished = true;
  return obj;
}

// Groups nest, and each resolves just the links added since its own mark, then drops them; the
// links of an outer group stay below the mark for later. A position outside views, the linking
// view itself, or a view of the wrong type is an error.
void ipstream::resolveFixups(size_t mark, const std::vector<TView*>& views) {
  // After an error the linking views may be gone: nothing is written.
  for (size_t i = mark; i < fixups_.size() && good(); ++i) {
    const Fixup& f = fixups_[i];
    if (f.index == -1) continue;  // no link; the slot is already null
    if (f.index < 0 || size_t(f.index) >= views.size() || views[size_t(f.index)] == f.from ||
        !f.assign(f.slot, views[size_t(f.index)]))
      setError();
  }
  fixups_.resize(mark);
}

void TMemoryOutStream::writeBytes(const void* data, size_t count) {
  data_.append(static_cast<const char*>(data), count);
}

// At the end of the data n falls short of count, which the readers above take as an error.
size_t TMemoryInStream::readBytes(void* data, size_t count) {
  const size_t n = std::min(count, data_.size() - pos_);
  std::memcpy(data, data_.data() + pos_, n);
  pos_ += n;
  return n;
}

// ---- the framework's views

TStreamable* TView::build() { return new TView(streamableInit); }

void TView::write(opstream& os) const {
  os.writeInt(origin.x);
  os.writeInt(origin.y);
  os.writeInt(size.x);
  os.writeInt(size.y);
  os.writeInt(cursor.x);
  os.writeInt(cursor.y);
  os.writeByte(growMode);
  os.writeByte(dragMode);
  os.writeWord(helpCtx);
  os.writeWord(state);
  os.writeWord(options);
  os.writeWord(eventMask);
}

void TView::read(ipstream& is) {
  origin.x = is.readInt(-kMaxCoord, kMaxCoord);
  origin.y = is.readInt(-kMaxCoord, kMaxCoord);
  size.x = is.readInt(0, kMaxCoord);
  size.y = is.readInt(0, kMaxCoord);
  cursor.x = is.readInt(-kMaxCoord, kMaxCoord);
  cursor.y = is.readInt(-kMaxCoord, kMaxCoord);
  growMode = is.readByte();
  dragMode = is.readByte();
  helpCtx = is.readWord();
  // States that come from a place in the view tree are set again on insert.
  state = uint16_t(is.readWord() & ~(sfActive | sfSelected | sfFocused | sfExposed | sfModal | sfDragging));
  options = is.readWord();
  eventMask = is.readWord();
}

// Without an owner there is no group to count positions in, so the link is stored as -1, no link.
void TView::writePeerViewPtr(opstream& os, const TView* peer) const {
  os.writeInt(peer && owner ? owner->indexOf(peer) : -1);
}

TStreamable* TGroup::build() { return new TGroup(streamableInit); }

void TGroup::write(opstream& os) const {
  TView::write(os);
  os.writeLong(uint32_t(views_.size()));
  // The reader inserts the views in stream order, and the saved positions index the finished
  // views_; this reversed walk and insert() have to give back the same order.
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) os.writeObject(*it);
  os.writeInt(current ? indexOf(current) : -1);
}

void TGroup::read(ipstream& is) {
  TView::read(is);
  const size_t mark = is.fixupMark();
  const uint32_t n = is.readCount(kMaxGroupViews);
  for (uint32_t i = 0; i < n && is.good(); ++i) {
    // Owned only: a shared view could be inserted twice, and the delete below would free an object
    // that belongs elsewhere.
    TStreamable* obj = is.readOwnedObject();
    auto* v = dynamic_cast<TView*>(obj);
    if (!v) {  // a null or a non-view among the views: damaged
      delete obj;
      is.setError();
      break;
    }
    insert(v);
  }
  is.resolveFixups(mark, views_);
  const int cur = is.readInt(-1, int(views_.size()) - 1);
  if (is.good() && cur >= 0) setCurrent(views_[size_t(cur)], TSelectMode::normalSelect);
}

TStreamable* TFrame::build() { return new TFrame(streamableInit); }

TStreamable* TScrollBar::build() { return new TScrollBar(streamableInit); }

void TScrollBar::write(opstream& os) const {
  TView::write(os);
  os.writeInt(value);
  os.writeInt(minVal);
  os.writeInt(maxVal);
  os.writeInt(pgStep);
  os.writeInt(arStep);
}

void TScrollBar::read(ipstream& is) {
  TView::read(is);
  value = is.readInt(-kMaxScroll, kMaxScroll);
  minVal = is.readInt(-kMaxScroll, kMaxScroll);
  // maxVal is raised to minVal first, since std::clamp needs ordered bounds; a stored 50 in a
  // range of 0 to 10 becomes 10.
  maxVal = std::max(minVal, is.readInt(-kMaxScroll, kMaxScroll));
  value = std::clamp(value, minVal, maxVal);
  pgStep = is.readInt(-kMaxScroll, kMaxScroll);
  arStep = is.readInt(-kMaxScroll, kMaxScroll);
}

TStreamable* TScroller::build() { return new TScroller(streamableInit); }

void TScroller::write(opstream& os) const {
  TView::write(os);
  writePeerViewPtr(os, hScrollBar);
  writePeerViewPtr(os, vScrollBar);
  os.writeInt(delta.x);
  os.writeInt(delta.y);
  os.writeInt(limit.x);
  os.writeInt(limit.y);
}

// The links keep the addresses of hScrollBar and vScrollBar until resolved, so the scroller must
// stay in place till its group is done.
void TScroller::read(ipstream& is) {
  TView::read(is);
  // The links are resolved by the group once its views are read.
  readPeerViewPtr(is, &hScrollBar);
  readPeerViewPtr(is, &vScrollBar);
  delta.x = is.readInt(-kMaxScroll, kMaxScroll);
  delta.y = is.readInt(-kMaxScroll, kMaxScroll);
  limit.x = is.readInt(-kMaxScroll, kMaxScroll);
  limit.y = is.readInt(-kMaxScroll, kMaxScroll);
}

TStreamable* TWindow::build() { return new TWindow(streamableInit); }

void TWindow::write(opstream& os) const {
  TGroup::write(os);
  os.writeByte(flags);
  os.writeInt(zoomRect.a.x);
  os.writeInt(zoomRect.a.y);
  os.writeInt(zoomRect.b.x);
  os.writeInt(zoomRect.b.y);
  os.writeInt(number);
  os.writeByte(palette);
  os.writeString(title);
  os.writeInt(frame ? indexOf(frame) : -1);
}

void TWindow::read(ipstream& is) {
  // The group part comes first: the frame position below can only be checked once views() is
  // filled.
  TGroup::read(is);
  flags = is.readByte();
  zoomRect.a.x = is.readInt(-kMaxCoord, kMaxCoord);
  zoomRect.a.y = is.readInt(-kMaxCoord, kMaxCoord);
  zoomRect.b.x = is.readInt(-kMaxCoord, kMaxCoord);
  zoomRect.b.y = is.readInt(-kMaxCoord, kMaxCoord);
  number = is.readInt();
  palette = is.readByte();
  title = is.readString();
  // The frame link names one of the window's views, which must be a frame.
  const int f = is.readInt(-1, int(views().size()) - 1);
  frame = f >= 0 && is.good() ? dynamic_cast<TFrame*>(views()[size_t(f)]) : nullptr;
  if (f >= 0 && !frame) is.setError();
}

TStreamable* TBackground::build() { return new TBackground(streamableInit); }

void TBackground::write(opstream& os) const {
  TView::write(os);
  os.writeByte(pattern);
}

void TBackground::read(ipstream& is) {
  TView::read(is);
  pattern = is.readByte();
}

TStreamable* TDeskTop::build() { return new TDeskTop(streamableInit); }

void TDeskTop::read(ipstream& is) {
  TGroup::read(is);
  // The background is not read as a link: it is taken to be the last view, and a last view of
  // another type leaves background null.
  background = dynamic_cast<TBackground*>(last());
}

}  // namespace tv
