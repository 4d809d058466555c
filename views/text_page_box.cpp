/*
 * Runs one draw for the page-based boxes; with no chip attached formatPage is skipped and the
 * cleared page is written as it stands.
 */
#include "views/text_page_box.h"

#include "views/line_page.h"

using namespace tv;

TTextPageBox::TTextPageBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                           const view_context& context, offsets used)
    : MyScroller(bounds, aHScrollBar, aVScrollBar), used_(used) {
  context_ = &context;
  setLimit(80, 37);
}

void TTextPageBox::draw() {
  const uint8_t attr = normalAttr();
  line_page::clear();
  if (chip_type* c = chip()) formatPage(*c);
  const int top = used_ == offsets::both ? delta.y : 0;
  const int column = used_ == offsets::none ? 0 : delta.x;
  for (int r = 0; r < size.y; ++r) {
    const int k = top + r;
    // A view that reaches past the page's last row gets empty text there instead of reading
    // outside the page.
    const std::string_view text = k >= 0 && k < kLinePageRows ? line_page::text(k) : std::string_view();
    writePadded(0, r, from_column(text, column), size.x, 1, attr);
  }
}
