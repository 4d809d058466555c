// TLabel: the text in front of a control. A click on it, Alt+its letter, or
// its plain letter when the focused control does not take letters focus the
// linked control; the label lights up while that control has the focus.
#pragma once

#include "tv/static_text.h"

namespace tv {

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string_view aText, TView* aLink);
  explicit TLabel(TStreamableInit i) : TStaticText(i) {}

  void draw() override;
  void handleEvent(TEvent& event) override;
  // 1 normal, 2 selected, 3 shortcut, 4 selected shortcut.
  TPalette getPalette() const override;

  TView* link = nullptr;
  bool light = false;

  // Streams: the static text, then the link as a peer of the same group.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TLabel";

 private:
  void focusLink(TEvent& event);
};

}  // namespace tv
