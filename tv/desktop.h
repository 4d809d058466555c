// TDeskTop: the group of windows between the menu bar and the status line,
// with a patterned background at its back. Tiles and cascades the tileable
// windows over a rectangle; cmNext brings the next window to the front,
// cmPrev sends the front one to the back.
#pragma once

#include "tv/group.h"

namespace tv {

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, uint8_t aPattern);
  explicit TBackground(TStreamableInit i) : TView(i) {}
  void draw() override;
  TPalette getPalette() const override;  // 1: the pattern's colour

  uint8_t pattern = 0xB1;

  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TBackground";
};

class TDeskTopInit {
 public:
  TDeskTopInit();
  explicit TDeskTopInit(TBackground* (*cBackground)(TRect)) : createBackground(cBackground) {}

 protected:
  TBackground* (*createBackground)(TRect);
};

class TDeskTop : public TGroup, public virtual TDeskTopInit {
 public:
  explicit TDeskTop(const TRect& bounds);
  explicit TDeskTop(TStreamableInit i) : TGroup(i) {}

  static TBackground* initBackground(TRect bounds);
  static constexpr uint8_t defaultBkgrnd = 0xB1;

  // Both leave the windows alone (and call tileError) when the rectangle
  // is too small for them.
  void cascade(const TRect& r);
  void tile(const TRect& r);
  virtual void tileError() {}
  void handleEvent(TEvent& event) override;

  TBackground* background = nullptr;

  const char* streamableName() const override { return name; }
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TDeskTop";

 private:
  std::vector<TView*> tileable() const;
};

}  // namespace tv
