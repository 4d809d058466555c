#include "views/data_box.h"

#include <cstring>

#include "views/format_text.h"

using namespace tv;

TDataBox::TDataBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, DATA_MEM& space)
    : MyScroller(bounds, aHScrollBar, aVScrollBar) {
  takeSpace(space);
  setSpaceLimit();
}

void TDataBox::attach(const view_context* context) {
  MyScroller::attach(context);
  // Without a chip the store is gone too: blank rows, until a subclass
  // takes its space from a chip again.
  if (chip() == nullptr) memData = nullptr;
}

void TDataBox::takeSpace(const DATA_MEM& space) {
  lowAddress = space.low;
  highAddress = space.high;
  memData = space.data;
  baseAddress = space.low;
}

void TDataBox::setSpaceLimit() {
  const uint16_t rows = static_cast<uint16_t>(static_cast<uint16_t>(highAddress - lowAddress) / 8 + 1);
  setLimit(80, rows);
}

std::string_view TDataBox::rowText(int r, char (&buffer)[90]) const {
  const uint16_t a = static_cast<uint16_t>(baseAddress + (delta.y + r) * 8);
  // The whole row must lie in the space: a + 7 is compared without wrapping,
  // so a space smaller than a row never reads past its store.
  if (memData == nullptr || a < lowAddress || a + 7 > highAddress) return {};
  const uint8_t* m = memData + a;
  // "AAAA   BB BB BB BB BB BB BB BB", blanks, the 8 characters and a blank.
  std::memset(buffer, ' ', 44);
  char* p = put_blanks(put_hex(buffer, a, 4), 3);
  for (int k = 0; k < 8; ++k) p = put_hex(p, m[k], 2) + 1;
  for (int k = 0; k < 8; ++k) buffer[35 + k] = m[k] == 0 ? '.' : static_cast<char>(m[k]);
  return {buffer, 44};
}

void TDataBox::draw() {
  const uint8_t attr = normalAttr();
  char buffer[90];
  for (int r = 0; r < size.y; ++r) writeRow(0, r, from_column(rowText(r, buffer), delta.x), attr);
}

TIDataBox::TIDataBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const view_context& context)
    : TDataBox(bounds, aHScrollBar, aVScrollBar, context.chip->internal_data) {
  context_ = &context;
}

void TIDataBox::attach(const view_context* context) {
  TDataBox::attach(context);
  if (chip() == nullptr) return;
  // A desktop file may come from a session with the other internal data size.
  takeSpace(chip()->internal_data);
  setSpaceLimit();
}

TEDataBox::TEDataBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const view_context& context)
    : TDataBox(bounds, aHScrollBar, aVScrollBar, context.chip->external_data) {
  context_ = &context;
}

void TEDataBox::attach(const view_context* context) {
  TDataBox::attach(context);
  if (chip() != nullptr) takeSpace(chip()->external_data);
}

TSFRDataBox::TSFRDataBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         const view_context& context)
    : TDataBox(bounds, aHScrollBar, aVScrollBar, context.chip->sfr) {
  context_ = &context;
}

void TSFRDataBox::attach(const view_context* context) {
  TDataBox::attach(context);
  if (chip() != nullptr) takeSpace(chip()->sfr);
}

TCDataBox::TCDataBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const view_context& context)
    : TDataBox(bounds, aHScrollBar, aVScrollBar, context.chip->code) {
  context_ = &context;
}

void TCDataBox::attach(const view_context* context) {
  TDataBox::attach(context);
  if (chip() != nullptr) takeSpace(chip()->code);
}

TPageBox::TPageBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const view_context& context)
    : TDataBox(bounds, aHScrollBar, aVScrollBar, context.chip->arcnet.page_memory) {
  context_ = &context;
}

void TPageBox::attach(const view_context* context) {
  TDataBox::attach(context);
  if (chip() != nullptr) takeSpace(chip()->arcnet.page_memory);
}
