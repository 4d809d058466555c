// TWindow: a movable, sizable, zoomable, closable group with a frame, a
// title and a number (Alt+number selects it; 0 means none).
// Keyboard: cmResize (also Ctrl-F5) enters the move/size mode (arrows move,
// Shift+arrows size, Enter keeps, Esc restores), cmZoom, cmClose, Tab and
// Shift-Tab move the focus between its views.
#pragma once

#include <string>
#include <string_view>

#include "tv/group.h"

namespace tv {

class TFrame;
class TScrollBar;

enum : uint8_t { wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08 };
enum : int { wnNoNumber = 0 };
enum : uint8_t { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };

// The smallest window size.
inline constexpr TPoint minWinSize{16, 6};

// The frame factory, chosen by the most derived class (a dialog passes its
// own); the default makes a TFrame.
class TWindowInit {
 public:
  TWindowInit();
  explicit TWindowInit(TFrame* (*cFrame)(TRect)) : createFrame(cFrame) {}

 protected:
  TFrame* (*createFrame)(TRect);
};

class TWindow : public TGroup, public virtual TWindowInit {
 public:
  TWindow(const TRect& bounds, std::string_view aTitle, int aNumber);
  explicit TWindow(TStreamableInit);

  virtual void close();  // destroys the window when valid(cmClose)
  virtual std::string_view getTitle(int maxSize) const;  // at most maxSize shown
  virtual void zoom();  // between the owner's extent and the saved bounds
  // A scroll bar on the right (sbVertical) or bottom edge of the frame.
  TScrollBar* standardScrollBar(uint16_t aOptions);
  static TFrame* initFrame(TRect bounds);

  void handleEvent(TEvent& event) override;
  void setState(uint16_t aState, bool enable) override;
  void sizeLimits(TPoint& min, TPoint& max) override;  // minWinSize up to the owner's size
  TPalette getPalette() const override;  // by palette: blue, cyan or gray

  uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  int number = wnNoNumber;
  uint8_t palette = wpBlueWindow;
  TFrame* frame = nullptr;
  std::string title;

  // Streams: the group, then flags, zoom bounds, number, palette, title and
  // the frame link.
  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TWindow";
};

}  // namespace tv
