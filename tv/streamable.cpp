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
constexpr int kMaxNesting = 64;

}  // namespace

void TStreamableTypes::registerType(std::string_view name, TStreamableBuilder build) {
  registry()[std::string(name)] = build;
}

TStreamableBuilder TStreamableTypes::lookup(std::string_view name) {
  auto it = registry().find(std::string(name));
  return it == registry().end() ? nullptr : it->second;
}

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
  const uint32_t index = uint32_t(written_.size());
  written_[obj] = index;
  writeByte(tagObject);
  writeString(obj->streamableName());
  obj->write(*this);
}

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

TStreamable* ipstream::readObject() {
  static thread_local int depth = 0;
  if (!good()) return nullptr;
  const uint8_t tag = readByte();
  if (!good() || tag == tagNull) return nullptr;
  if (tag == tagReference) {
    const uint32_t index = readLong();
    if (!good() || index >= read_.size()) {
      setError();
      return nullptr;
    }
    return read_[index];
  }
  if (tag != tagObject || depth >= kMaxNesting) {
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
  read_.push_back(obj);
  ++depth;
  obj->read(*this);
  --depth;
  return obj;
}

void ipstream::resolveFixups(size_t mark, const std::vector<TView*>& views) {
  for (size_t i = mark; i < fixups_.size(); ++i) {
    const int index = fixups_[i].index;
    *fixups_[i].slot = (index >= 0 && size_t(index) < views.size()) ? views[size_t(index)] : nullptr;
  }
  fixups_.resize(mark);
}

void TMemoryOutStream::writeBytes(const void* data, size_t count) {
  data_.append(static_cast<const char*>(data), count);
}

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
  origin.x = is.readInt();
  origin.y = is.readInt();
  const int w = is.readInt();
  const int h = is.readInt();
  size = {std::max(0, w), std::max(0, h)};
  cursor.x = is.readInt();
  cursor.y = is.readInt();
  growMode = is.readByte();
  dragMode = is.readByte();
  helpCtx = is.readWord();
  // States that come from a place in the view tree are set again on insert.
  state = uint16_t(is.readWord() & ~(sfActive | sfSelected | sfFocused | sfExposed | sfModal | sfDragging));
  options = is.readWord();
  eventMask = is.readWord();
}

void TView::writePeerViewPtr(opstream& os, const TView* peer) const {
  os.writeInt(peer && owner ? owner->indexOf(peer) : -1);
}

void TView::readPeerViewPtr(ipstream& is, TView** slot) {
  *slot = nullptr;
  is.addPeerFixup(slot, is.readInt());
}

TStreamable* TGroup::build() { return new TGroup(streamableInit); }

void TGroup::write(opstream& os) const {
  TView::write(os);
  os.writeLong(uint32_t(views_.size()));
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) os.writeObject(*it);
  os.writeInt(current ? indexOf(current) : -1);
}

void TGroup::read(ipstream& is) {
  TView::read(is);
  const size_t mark = is.fixupMark();
  const uint32_t n = is.readLong();
  for (uint32_t i = 0; i < n && is.good(); ++i) {
    TStreamable* obj = is.readObject();
    auto* v = dynamic_cast<TView*>(obj);
    if (v && !v->owner)
      insert(v);
    else if (obj && !v)
      delete obj;
  }
  is.resolveFixups(mark, views_);
  const int cur = is.readInt();
  if (cur >= 0 && size_t(cur) < views_.size()) setCurrent(views_[size_t(cur)], TSelectMode::normalSelect);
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
  value = is.readInt();
  minVal = is.readInt();
  maxVal = std::max(minVal, is.readInt());
  value = std::clamp(value, minVal, maxVal);
  pgStep = is.readInt();
  arStep = is.readInt();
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

void TScroller::read(ipstream& is) {
  TView::read(is);
  // The links are resolved by the group once its views are read; the
  // scroll bars are TScrollBar objects of the same group.
  readPeerViewPtr(is, reinterpret_cast<TView**>(&hScrollBar));
  readPeerViewPtr(is, reinterpret_cast<TView**>(&vScrollBar));
  delta.x = is.readInt();
  delta.y = is.readInt();
  limit.x = is.readInt();
  limit.y = is.readInt();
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
  TGroup::read(is);
  flags = is.readByte();
  zoomRect.a.x = is.readInt();
  zoomRect.a.y = is.readInt();
  zoomRect.b.x = is.readInt();
  zoomRect.b.y = is.readInt();
  number = is.readInt();
  palette = is.readByte();
  title = is.readString();
  const int f = is.readInt();
  frame = (f >= 0 && size_t(f) < views().size()) ? dynamic_cast<TFrame*>(views()[size_t(f)]) : nullptr;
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
  background = dynamic_cast<TBackground*>(last());
}

}  // namespace tv
