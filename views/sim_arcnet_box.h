// TSIM_ARCNETBox: the register images the network's event file last
// delivered to the two simulated remote nodes, one column per node. The
// header rows (title and node numbers) stay in place while the register
// rows scroll under them.
#pragma once

#include "views/my_scroller.h"

class simulatie_netwerk_manager;

class TSIM_ARCNETBox : public MyScroller {
 public:
  TSIM_ARCNETBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                 const view_context& context);
  explicit TSIM_ARCNETBox(tv::TStreamableInit i) : MyScroller(i) {}

  void draw() override;
  // Formats the header and the register rows into the line page.
  void formatPage() const;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "SIM_ARCNET-symbol";

 private:
  simulatie_netwerk_manager* network() const;
};
