#include "tv/terminal_palette.h"

#include <gtest/gtest.h>

#include <set>

namespace tv {
namespace {

TEST(TerminalPalette, ModeFromTerminalAndEnvironment) {
  struct {
    bool has;
    int colors, pairs;
    const char* video;
    TColorMode mode;
  } cases[] = {
      {true, 256, 65536, nullptr, TColorMode::color},
      {true, 8, 64, nullptr, TColorMode::color},
      {false, 0, 0, nullptr, TColorMode::monochrome},
      {true, 8, 32, nullptr, TColorMode::monochrome},  // too few pairs for 8 x 8
      {true, 256, 65536, "bw", TColorMode::blackWhite},
      {true, 256, 65536, "mono", TColorMode::monochrome},
      {false, 0, 0, "color", TColorMode::monochrome},  // cannot be forced
      {true, 16, 256, "color", TColorMode::color},
      {true, 16, 256, "nonsense", TColorMode::color},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TTerminalPalette::chooseMode(c.has, c.colors, c.pairs, c.video), c.mode)
        << c.colors << " " << (c.video ? c.video : "-");
}

// Every attribute byte gets a pair of its own whose colours are the PC
// colours of its two nibbles, pair 0 being grey on black.
TEST(TerminalPalette, SixteenColoursUseOnePairPerAttribute) {
  TTerminalPalette p(TColorMode::color, 256, 65536);
  ASSERT_TRUE(p.sixteen());
  std::set<int> pairs;
  for (int a = 0; a < 256; ++a) {
    const TRendition& r = p[uint8_t(a)];
    EXPECT_EQ(r.flags, 0);
    pairs.insert(r.pair);
    ASSERT_GE(r.pair, 0);
    ASSERT_LT(r.pair, p.pairCount());
    const int fg = r.pair == 0 ? 7 : p.pairFg(r.pair);
    const int bg = r.pair == 0 ? 0 : p.pairBg(r.pair);
    EXPECT_EQ(fg, TTerminalPalette::cursesColor(a & 15)) << a;
    EXPECT_EQ(bg, TTerminalPalette::cursesColor(a >> 4)) << a;
  }
  EXPECT_EQ(pairs.size(), 256u);
  EXPECT_EQ(p[0x07].pair, 0);
  // PC blue is curses blue (4), PC brown is curses yellow (3), bright +8.
  EXPECT_EQ(TTerminalPalette::cursesColor(1), 4);
  EXPECT_EQ(TTerminalPalette::cursesColor(6), 3);
  EXPECT_EQ(TTerminalPalette::cursesColor(14), 11);
}

// On a 256-colour terminal each PC colour is its classic shade, the nearest
// of the cube and the grey ramp; on a direct-colour one the shade itself.
TEST(TerminalPalette, MoreThanSixteenColoursGiveTheClassicShades) {
  struct {
    int pc, rgb, indexed;
  } kShades[] = {
      {0, 0x000000, 16},   {1, 0x0000AA, 19},   {2, 0x00AA00, 34},   {3, 0x00AAAA, 37},
      {4, 0xAA0000, 124},  {5, 0xAA00AA, 127},  {6, 0xAA5500, 130},  {7, 0xAAAAAA, 248},
      {8, 0x555555, 240},  {9, 0x5555FF, 63},   {10, 0x55FF55, 83},  {11, 0x55FFFF, 87},
      {12, 0xFF5555, 203}, {13, 0xFF55FF, 207}, {14, 0xFFFF55, 227}, {15, 0xFFFFFF, 231},
  };
  TTerminalPalette indexed(TColorMode::color, 256, 65536, TTerminalPalette::depthOf(256, false));
  TTerminalPalette direct(TColorMode::color, 0x1000000, 65536, TTerminalPalette::depthOf(0x1000000, true));
  TTerminalPalette basic(TColorMode::color, 16, 256, TTerminalPalette::depthOf(16, false));
  for (const auto& c : kShades) {
    EXPECT_EQ(TTerminalPalette::classicRgb(c.pc), c.rgb) << c.pc;
    EXPECT_EQ(indexed.color(c.pc), c.indexed) << c.pc;
    EXPECT_EQ(direct.color(c.pc), c.rgb) << c.pc;
    EXPECT_EQ(basic.color(c.pc), TTerminalPalette::cursesColor(c.pc)) << c.pc;
  }
  // A dialog title, white on grey: the pair has the two shades.
  const TRendition& title = indexed[0x7F];
  EXPECT_EQ(indexed.pairFg(title.pair), 231);
  EXPECT_EQ(indexed.pairBg(title.pair), 248);
  // 256 colours named without RGB stay indexed; eight stay basic.
  EXPECT_EQ(TTerminalPalette::depthOf(0x1000000, false), TColorDepth::indexed);
  EXPECT_EQ(TTerminalPalette(TColorMode::color, 8, 64, TColorDepth::indexed).color(7), 7);
}

TEST(TerminalPalette, EightColoursMakeBrightTextBold) {
  TTerminalPalette p(TColorMode::color, 8, 64);
  ASSERT_FALSE(p.sixteen());
  EXPECT_EQ(p.pairCount(), 64);
  // Foreground 14 is 6 with the bright bit set: 6 becomes curses 3 and the bit becomes bold.
  const TRendition& yellowOnBlue = p[0x1E];
  EXPECT_EQ(yellowOnBlue.flags, TRendition::bold);
  EXPECT_EQ(p.pairFg(yellowOnBlue.pair), 3);
  EXPECT_EQ(p.pairBg(yellowOnBlue.pair), 4);
  EXPECT_EQ(p[0x9E].pair, yellowOnBlue.pair);  // the bright background is lost
  EXPECT_EQ(p[0x00].pair, 7);
  EXPECT_EQ(p.pairFg(7), 0);
  EXPECT_EQ(p.pairBg(7), 0);
}

TEST(TerminalPalette, WithoutColourAttributesBecomeRenditions) {
  constexpr uint8_t B = TRendition::bold, R = TRendition::reverse, U = TRendition::underline;
  struct {
    uint8_t attr;
    uint8_t bw, mono;
  } cases[] = {
      {0x07, 0, 0}, {0x0F, B, B},     {0x70, R, R}, {0x7F, R | B, R | B},
      {0x01, 0, U}, {0x09, B, U | B}, {0x1F, B, B}, {0x30, R, R},
  };
  TTerminalPalette bw(TColorMode::blackWhite, 256, 65536), mono(TColorMode::monochrome, 0, 0);
  EXPECT_EQ(bw.pairCount(), 0);
  for (const auto& c : cases) {
    EXPECT_EQ(bw[c.attr].flags, c.bw) << int(c.attr);
    EXPECT_EQ(bw[c.attr].pair, 0);
    EXPECT_EQ(mono[c.attr].flags, c.mono) << int(c.attr);
  }
}

}  // namespace
}  // namespace tv
