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

// How the terminal names its colours: the 8 or 16 basic ones (their shades
// are the terminal's), a 256-colour index, or 24-bit RGB values.
enum class TColorDepth : uint8_t { basic, indexed, direct };

class TTerminalPalette {
 public:
  // The curses number of a PC colour (0..15): the PC order is
  // black, blue, green, cyan, red, magenta, brown, grey; curses swaps
  // blue and red, cyan and brown.
  static short cursesColor(int pcColor);
  // The classic value of a PC colour as 0xRRGGBB (grey 0xAAAAAA, ...).
  static int classicRgb(int pcColor);
  // The 256-colour index nearest to an RGB value, from the colour cube and
  // the grey ramp (16..255); 0..15 are left out as every terminal has its
  // own shades for them.
  static int nearestIndexed(int rgb);
  // What a terminal with that many colours can name; rgb: it takes RGB
  // values as colour numbers (terminfo RGB, 2^24 colours).
  static TColorDepth depthOf(int colors, bool rgb);

  // The mode to use: KORVAN_VIDEO (color, bw or mono) when it is set and
  // possible, else colour when the terminal has enough colour pairs.
  static TColorMode chooseMode(bool hasColors, int colors, int pairs, const char* video);

  // colors, pairs: what the terminal offers (COLORS, COLOR_PAIRS).
  TTerminalPalette(TColorMode mode, int colors, int pairs, TColorDepth depth = TColorDepth::basic);

  TColorMode mode() const { return mode_; }
  TColorDepth depth() const { return depth_; }
  // The terminal's number for a PC colour (0..15) at this depth.
  int color(int pcColor) const;
  // True when all 16 colours are used for both foreground and background.
  bool sixteen() const { return sixteen_; }
  // The pairs the terminal must be told about: pair n is foreground
  // pairFg(n) on background pairBg(n), n = 1..pairCount()-1 (pair 0 is the
  // terminal's default, set to grey on black).
  int pairCount() const;
  int pairFg(int pair) const;
  int pairBg(int pair) const;

  const TRendition& operator[](uint8_t attr) const { return table_[attr]; }

 private:
  int pairOf(int fg, int bg) const;

  TColorMode mode_;
  TColorDepth depth_ = TColorDepth::basic;
  bool sixteen_ = false;
  TRendition table_[256];
};

}  // namespace tv
