/*
 * Reports the simulated network as six lines of text: the node count, the software clock, the
 * event manager's state, its two files and the time of its next event. draw() rebuilds them in the
 * shared line page each time and paints the part in view.
 */
#include "views/sim_nw_stat_box.h"

#include "arcnet/simulatie_netwerk_manager.h"
#include "views/line_page.h"

using namespace tv;

TSimNwStatBox::TSimNwStatBox(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                             const view_context& context)
    : MyScroller(bounds, aHScrollBar, aVScrollBar) {
  context_ = &context;
  setLimit(80, 37);
}

simulatie_netwerk_manager* TSimNwStatBox::network() const {
  if (context_ == nullptr) return nullptr;
  if (context_->network != nullptr) return context_->network;
  return chip() != nullptr ? chip()->network : nullptr;
}

void TSimNwStatBox::formatPage() const {
  line_page::clear();
  line_page::format(0, "Arcnet Network with %d nodes", 2);
  // The clock needs the chip and the rows after it need the network; each is tested separately, so
  // one can be missing without hiding the other.
  if (chip() != nullptr)
    line_page::format(1, "   Software Clock    %08lX", static_cast<unsigned long>(chip()->software_clock));
  const simulatie_netwerk_manager* net = network();
  if (net == nullptr) return;
  const event20010& events = net->arcnet_events;
  // Every state other than kWorking is reported as a problem.
  line_page::format(2, "%s",
                    events.state != event::kWorking ? "Event manager has problems" : "Event manager is working");
  line_page::format(3, "   Input  event file: %s", events.input_event_file);
  line_page::format(4, "   Output event file: %s", events.output_event_file);
  line_page::format(5, "   Next event at : %08lX", static_cast<unsigned long>(events.time));
}

void TSimNwStatBox::draw() {
  formatPage();
  const uint8_t attr = normalAttr();
  for (int r = 0; r < size.y; ++r) {
    const int k = delta.y + r;
    const std::string_view text = k < kLinePageRows ? line_page::text(k) : std::string_view{};
    writeRow(0, r, from_column(text, delta.x), attr);
  }
}
