// TButton: a labelled button with a shadow that gives its command when
// pressed: by a click, by Space while focused, by Alt+its letter, by its
// plain letter when the focused control does not take letters, and by Enter
// when it is the dialog's default. A focused button takes over the default
// role from the default button until it loses the focus.
#pragma once

#include <string>
#include <string_view>

#include "tv/view.h"

namespace tv {

enum : uint8_t {
  bfNormal = 0x00,
  bfDefault = 0x01,
  bfLeftJust = 0x02,
  bfBroadcast = 0x04,  // press broadcasts the command to the owner
  bfGrabFocus = 0x08,  // a click takes the focus
};

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view aTitle, uint16_t aCommand, uint8_t aFlags);
  explicit TButton(TStreamableInit i) : TView(i) {}

  void draw() override;
  void handleEvent(TEvent& event) override;
  void setState(uint16_t aState, bool enable) override;
  // 1 normal, 2 default, 3 selected, 4 disabled, 5 normal shortcut,
  // 6 default shortcut, 7 selected shortcut, 8 shadow.
  TPalette getPalette() const override;
  virtual void press();
  void makeDefault(bool enable);

  std::string title;
  uint16_t command = 0;
  uint8_t flags = bfNormal;
  bool amDefault = false;

  // Streams: the view fields, title, command, flags and default state.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TButton";

 private:
  void drawState(bool down);
  bool hotKeyPressed(const TEvent& event) const;
};

}  // namespace tv
