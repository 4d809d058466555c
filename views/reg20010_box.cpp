/*
 * Formats the registers of the local ARCNET controller as labels with hexadecimal values and
 * paints them in a scroller. Each draw() refills the shared line page through formatPage() and
 * then copies the rows in view out of it at the current scroll offset, so the box keeps no text
 * between draws.
 */
#include "views/reg20010_box.h"

#include "views/line_page.h"

using namespace tv;

namespace {

// Each row: a label and its register, and on the first two rows a second
// label and register after it.
struct register_row {
  const char* label;
  register_index first;
  // Null when the row shows one register; second is then a filler and is not read.
  const char* second_label;
  register_index second;
};

constexpr register_row kRows[] = {
    {" Status           ", kStatus, "  Interrupt Mask   ", kInterruptMask},
    {" Diag Status      ", kDiagStatus, "  Command          ", kCommand},
    {" Address Ptr high ", kAddressPtrHigh, nullptr, kStatus},
    {" Address Ptr Low  ", kAddressPtrLow, nullptr, kStatus},
    {" Data             ", kData, nullptr, kStatus},
    {" Reserved         ", kReserved, nullptr, kStatus},
    {" Configuration    ", kConfiguration, nullptr, kStatus},
    {"    Tentative ID  ", kTentativeId, nullptr, kStatus},
    {"    Node ID       ", kNodeId, nullptr, kStatus},
    {"    Setup         ", kSetup, nullptr, kStatus},
    {"    Next ID       ", kNextId, nullptr, kStatus},
    {" Reserved         ", kReserved2, nullptr, kStatus},
    {" IRR              ", kIrr, nullptr, kStatus},
};

}  // namespace

TReg20010Box::TReg20010Box(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                           const view_context& context)
    : MyScroller(bounds, aHScrollBar, aVScrollBar) {
  context_ = &context;
  setLimit(80, 19);
}

int TReg20010Box::formatPage() const {
  line_page::clear();
  // The page is already cleared at this point, so a box without a chip draws blank rows and not
  // text left there by another view.
  if (chip() == nullptr) return 0;
  const register_image& regs = chip()->arcnet.regs;
  int k = 0;
  for (const register_row& row : kRows) {
    if (row.second_label != nullptr)
      line_page::format(k++, "%s%02X%s%02X", row.label, unsigned{regs[row.first]}, row.second_label,
                        unsigned{regs[row.second]});
    else
      line_page::format(k++, "%s%02X", row.label, unsigned{regs[row.first]});
  }
  return k;
}

void TReg20010Box::draw() {
  formatPage();
  const uint8_t attr = normalAttr();
  for (int r = 0; r < size.y; ++r) {
    const int k = delta.y + r;
    // Scrolling can reach past the registers: with delta.y at 10, view row 3 is page row 13, one
    // below IRR. Rows from kLinePageRows on are not in the page and are drawn empty.
    const std::string_view text = k < kLinePageRows ? line_page::text(k) : std::string_view{};
    writePadded(0, r, from_column(text, delta.x), size.x, 1, attr);
  }
}
