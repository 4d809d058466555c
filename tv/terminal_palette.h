// How the attribute bytes of the screen buffer become terminal renditions:
// a colour pair and a few flags per attribute, fixed when the terminal opens.
#pragma once

#include <cstdint>

#include "tv/platform.h"

namespace tv {

struct TRendition {
  enum : uint8_t { bold = 1, reverse = 2, underline = 4 };
  short pair = 0;
  uint8_t flags = 0;
};

class TTerminalPalette {
 public:
  // The curses number of a PC colour (0..15): the PC order is
  // black, blue, green, cyan, red, magenta, brown, grey; curses swaps
  // blue and red, cyan and brown.
  static short cursesColor(int pcColor);

  // The mode to use: KORVAN_VIDEO (color, bw or mono) when it is set and
  // possible, else colour when the terminal has enough colour pairs.
  static TColorMode chooseMode(bool hasColors, int colors, int pairs, const char* video);

  // colors, pairs: what the terminal offers (COLORS, COLOR_PAIRS).
  TTerminalPalette(TColorMode mode, int colors, int pairs);

  TColorMode mode() const { return mode_; }
  // True when all 16 colours are used for both foreground and background.
  bool sixteen() const { return sixteen_; }
  // The pairs the terminal must be told about: pair n is foreground
  // pairFg(n) on background pairBg(n), n = 1..pairCount()-1 (pair 0 is the
  // terminal's default, set to grey on black).
  int pairCount() const;
  short pairFg(int pair) const;
  short pairBg(int pair) const;

  const TRendition& operator[](uint8_t attr) const { return table_[attr]; }

 private:
  int pairOf(int fg, int bg) const;

  TColorMode mode_;
  bool sixteen_ = false;
  TRendition table_[256];
};

}  // namespace tv
