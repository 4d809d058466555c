// TDialog: a grey window for controls, usually run modally. Esc gives
// cmCancel, Enter presses the default button; cmOK, cmCancel, cmYes and
// cmNo end the modal run with that command. When a modal run ends with an
// accepting command (recordsHistory), the dialog broadcasts
// cmRecordHistory so that its input lines' texts join their histories.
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
  uint16_t execute() override;
  // Every command but cmCancel, cmNo and cmFileClear accepts.
  virtual bool recordsHistory(uint16_t command) const;
  // The commands that end the dialog's modal run: cmOK, cmCancel, cmYes, cmNo.
  virtual bool endsModal(uint16_t command) const;

  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static constexpr const char* name = "TDialog";
};

}  // namespace tv
