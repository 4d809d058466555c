#include "tv/terminal_palette.h"

#include <cstring>

namespace tv {

short TTerminalPalette::cursesColor(int pc) {
  static constexpr short kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return short(kMap[pc & 7] + (pc & 8));
}

int TTerminalPalette::classicRgb(int pc) {
  static constexpr int kRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return kRgb[pc & 15];
}

int TTerminalPalette::nearestIndexed(int rgb) {
  // The xterm layout: a 6 x 6 x 6 cube from 16, 24 greys from 232.
  static constexpr int kLevel[6] = {0, 95, 135, 175, 215, 255};
  auto valueOf = [](int index, int channel) {
    if (index >= 232) return 8 + 10 * (index - 232);
    const int c = index - 16;
    return kLevel[channel == 0 ? c / 36 : channel == 1 ? c / 6 % 6 : c % 6];
  };
  const int want[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
  int best = 16;
  long bestDistance = -1;
  for (int i = 16; i < 256; ++i) {
    long d = 0;
    for (int ch = 0; ch < 3; ++ch) {
      const long diff = valueOf(i, ch) - want[ch];
      d += diff * diff;
    }
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

TColorDepth TTerminalPalette::depthOf(int colors, bool rgb) {
  if (rgb && colors >= 0x1000000) return TColorDepth::direct;
  return colors >= 256 ? TColorDepth::indexed : TColorDepth::basic;
}

int TTerminalPalette::color(int pc) const {
  switch (depth_) {
    case TColorDepth::direct: return classicRgb(pc);
    case TColorDepth::indexed: return nearestIndexed(classicRgb(pc));
    default: return cursesColor(pc);
  }
}

TColorMode TTerminalPalette::chooseMode(bool hasColors, int colors, int pairs, const char* video) {
  const bool colorOk = hasColors && colors >= 8 && pairs >= 64;
  if (video) {
    if (std::strcmp(video, "bw") == 0) return TColorMode::blackWhite;
    if (std::strcmp(video, "mono") == 0) return TColorMode::monochrome;
    // "color" asks for what the terminal may not have; other values are ignored.
  }
  return colorOk ? TColorMode::color : TColorMode::monochrome;
}

TTerminalPalette::TTerminalPalette(TColorMode mode, int colors, int pairs, TColorDepth depth) : mode_(mode) {
  sixteen_ = mode == TColorMode::color && colors >= 16 && pairs >= 256;
  if (sixteen_) depth_ = depth;
  for (int a = 0; a < 256; ++a) {
    const int fg = a & 15, bg = a >> 4;
    TRendition& r = table_[a];
    if (mode_ == TColorMode::color) {
      if (sixteen_) {
        r.pair = short(pairOf(fg, bg));
      } else {
        // Eight colours: bright foregrounds through bold, bright
        // backgrounds lose their brightness.
        r.pair = short(pairOf(fg & 7, bg & 7));
        if (fg & 8) r.flags |= TRendition::bold;
      }
      continue;
    }
    // Without colour the attribute is read the monochrome-adapter way:
    // a background brighter than the text is reverse video, the bright
    // bit is bold, and in monochrome foreground blue alone is underline.
    const int f = fg & 7, b = bg & 7;
    if (b != 0 && b >= f) r.flags |= TRendition::reverse;
    if (fg & 8) r.flags |= TRendition::bold;
    if (mode_ == TColorMode::monochrome && f == 1 && b == 0) r.flags |= TRendition::underline;
  }
}

// Pair 0 is the terminal's default (grey on black); the pair that would be
// grey on black takes black on black instead.
int TTerminalPalette::pairOf(int fg, int bg) const {
  const int n = sixteen_ ? 16 : 8;
  const int idx = bg * n + fg;
  if (idx == 7) return 0;
  if (idx == 0) return 7;
  return idx;
}

int TTerminalPalette::pairCount() const {
  if (mode_ != TColorMode::color) return 0;
  return sixteen_ ? 256 : 64;
}

int TTerminalPalette::pairFg(int pair) const {
  const int n = sixteen_ ? 16 : 8;
  const int idx = pair == 7 ? 0 : pair;
  return color(idx % n);
}

int TTerminalPalette::pairBg(int pair) const {
  const int n = sixteen_ ? 16 : 8;
  const int idx = pair == 7 ? 0 : pair;
  return color(idx / n);
}

}  // namespace tv
