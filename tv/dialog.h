// TDialog: a grey window for controls, usually run modally. Esc gives
// cmCancel, Enter presses the default button; cmOK, cmCancel, cmYes and
// cmNo end the modal run with that command.
#pragma once

#include <string_view>

#include "tv/window.h"

namespace tv {

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view aTitle);
  explicit TDialog(TStreamableInit i);

  TPalette getPalette() const override;  // the 32 dialog entries
  void handleEvent(TEvent& event) override;
  bool valid(uint16_t command) override;  // cancelling is always allowed

  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static constexpr const char* name = "TDialog";
};

}  // namespace tv
