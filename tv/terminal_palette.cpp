#include "tv/terminal_palette.h"

#include <cstring>

namespace tv {

short TTerminalPalette::cursesColor(int pc) {
  static constexpr short kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return short(kMap[pc & 7] + (pc & 8));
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

TTerminalPalette::TTerminalPalette(TColorMode mode, int colors, int pairs) : mode_(mode) {
  sixteen_ = mode == TColorMode::color && colors >= 16 && pairs >= 256;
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

short TTerminalPalette::pairFg(int pair) const {
  const int n = sixteen_ ? 16 : 8;
  const int idx = pair == 7 ? 0 : pair;
  return cursesColor(idx % n);
}

short TTerminalPalette::pairBg(int pair) const {
  const int n = sixteen_ ? 16 : 8;
  const int idx = pair == 7 ? 0 : pair;
  return cursesColor(idx / n);
}

}  // namespace tv
