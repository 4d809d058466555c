// TSimNwStatBox: the state of the simulated network: its nodes, the
// software clock, and the network event manager's files and next event.
#pragma once

#include "views/my_scroller.h"

class simulatie_netwerk_manager;

class TSimNwStatBox : public MyScroller {
 public:
  TSimNwStatBox(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                const view_context& context);
  explicit TSimNwStatBox(tv::TStreamableInit i) : MyScroller(i) {}

  void draw() override;
  void formatPage() const;

  const char* streamableName() const override { return name; }
  static constexpr const char* name = "SimNwStat-symbol";

 private:
  simulatie_netwerk_manager* network() const;
};
