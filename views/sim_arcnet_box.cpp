/*
 * Shows the register images of two simulated nodes side by side. formatPage() builds the whole
 * table in the shared line page, the labels first and then one column per node. draw() copies it
 * to the view, with the two header rows fixed and the register rows scrolling below a blank row.
 * With no network the labels appear without values.
 */
#include "views/sim_arcnet_box.h"

#include <cstdio>
#include <cstring>

#include "arcnet/simulatie_netwerk_manager.h"
#include "views/line_page.h"

using namespace tv;

namespace {

constexpr int kHeaderRows = 2;  // page rows 0 and 1; view row 2 is a blank under them

struct node_row {
  const char* label;
  register_index value;
};

// The two Reserved bytes are not shown.
constexpr node_row kRows[] = {
    {" Status            ", kStatus},         {"    Interrupt Mask ", kInterruptMask},
    {" Diag Status       ", kDiagStatus},     {"    Command        ", kCommand},
    {" Address Ptr high  ", kAddressPtrHigh}, {" Address Ptr Low   ", kAddressPtrLow},
    {" Data              ", kData},           {" Configuration      ", kConfiguration},
    {"    Tentative ID    ", kTentativeId},   {"    Node ID         ", kNodeId},
    {"    Setup           ", kSetup},         {"    Next ID         ", kNextId},
    {" IRR                ", kIrr},
};

// Writes the text into page row k at column c, ending the row there.
void put_at(int k, size_t c, const char* text) {
  // Since the text ends the row, a row has to be filled from left to right.
  char* row = line_page::row(k);
  std::snprintf(row + c, size_t(kLinePageColumns) - c, "%s", text);
}

}  // namespace

TSIM_ARCNETBox::TSIM_ARCNETBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                               const view_context& context)
    : MyScroller(bounds, aHScrollBar, aVScrollBar) {
  context_ = &context;
  setLimit(80, 19);
}

simulatie_netwerk_manager* TSIM_ARCNETBox::network() const {
  // The context's own network is preferred and the chip's is the fallback; null means that neither
  // is there.
  if (context_ == nullptr) return nullptr;
  if (context_->network != nullptr) return context_->network;
  return chip() != nullptr ? chip()->network : nullptr;
}

void TSIM_ARCNETBox::formatPage() const {
  line_page::clear();
  put_at(0, 0, " Register          Nodes                   ");
  put_at(1, 0, "                   ");
  int k = kHeaderRows;
  for (const node_row& row : kRows) put_at(k++, 0, row.label);
  const simulatie_netwerk_manager* net = network();
  if (net == nullptr) return;
  for (int node = 0; node < 2; ++node) {
    // The node's column starts on the last character of the node row so far.
    const size_t c = line_page::text(1).size() - 1;
    char text[8];
    std::snprintf(text, sizeof text, " %02d  ", node);
    // The text is five characters long and starts at c, so the next node finds its start at c + 4,
    // on the last blank.
    put_at(1, c, text);
    k = kHeaderRows;
    for (const node_row& row : kRows) {
      std::snprintf(text, sizeof text, " %02X  ", unsigned{net->nodes[node].next_image[row.value]});
      // Every row uses the start measured on the node row, so values line up under labels of
      // different lengths; the text replaces whatever a longer label has from c on.
      put_at(k++, c, text);
    }
  }
}

void TSIM_ARCNETBox::draw() {
  formatPage();
  const uint8_t attr = normalAttr();
  for (int r = 0; r < size.y; ++r) {
    std::string_view text;
    if (r < kHeaderRows) {
      text = line_page::text(r);
    } else if (r > kHeaderRows) {
      // The blank view row has no page row, hence the - 1: unscrolled, view row 3 shows page row
      // 2, the first register.
      const int k = delta.y + r - 1;
      if (k < kLinePageRows) text = line_page::text(k);
    }
    // The header rows follow sideways scrolling too, which keeps the node numbers above their
    // values.
    writeRow(0, r, r == kHeaderRows ? std::string_view(" ") : from_column(text, delta.x), attr);
  }
}
