/*
 * Feeds a list viewer from a vector of strings it owns. newList replaces the texts at run time,
 * also for setData, and resets scroll position, range and focus with them. read fills the vector
 * directly and then fits the viewer's numbers to it.
 */
#include "tv/list_box.h"

#include <algorithm>
#include <cstring>

namespace tv {

namespace {
// Bounds for what a stream may ask for.
constexpr uint32_t kMaxStreamItems = 100000;
constexpr size_t kMaxStreamText = 1024;
}  // namespace

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {}

std::string_view TListBox::getText(int item, char*, size_t) {
  if (item < 0 || size_t(item) >= items_.size()) return {};
  return items_[size_t(item)];
}

void TListBox::newList(std::vector<std::string> aList) {
  items_ = std::move(aList);
  focused = topItem = 0;
  setRange(int(items_.size()));
  focusItem(0);
}

void TListBox::getData(void* rec) {
  TListBoxRec r;
  r.items = &items_;
  r.selection = focused;
  std::memcpy(rec, &r, sizeof r);
}

void TListBox::setData(const void* rec) {
  TListBoxRec r;
  std::memcpy(&r, rec, sizeof r);
  // newList takes its vector by value, so a record from getData, which points at items_ itself, is
  // copied before items_ is replaced.
  if (r.items) newList(*r.items);
  focusItem(r.selection);
}

void TListBox::write(opstream& os) const {
  TListViewer::write(os);
  os.writeLong(uint32_t(items_.size()));
  for (const std::string& s : items_) os.writeString(s);
}

void TListBox::read(ipstream& is) {
  TListViewer::read(is);
  const uint32_t n = is.readLong();
  if (n > kMaxStreamItems) {
    is.setError();
    return;
  }
  items_.clear();
  for (uint32_t i = 0; i < n && is.good(); ++i) items_.push_back(is.readString(kMaxStreamText));
  if (!is.good()) items_.clear();
  // The number of texts really read overrides the range the viewer streamed, so top and focus are
  // clamped again.
  range = int(items_.size());
  topItem = std::clamp(topItem, 0, std::max(0, range - 1));
  focused = std::clamp(focused, 0, std::max(0, range - 1));
}

TStreamable* TListBox::build() { return new TListBox(streamableInit); }

}  // namespace tv
