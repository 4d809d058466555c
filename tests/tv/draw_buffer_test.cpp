/*
 * Checks what the move calls leave in a line's cells, with characters and attributes apart: zero
 * as a leave-alone value, tildes that switch between two attributes, and columns beyond either
 * end.
 */
#include "tv/draw_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

std::string chars(const TDrawBuffer& b, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char(b[i].ch);
  return s;
}

TEST(DrawBuffer, MoveCharWithZeroKeepsCharactersOrAttributes) {
  TDrawBuffer b;
  b.moveStr(0, "abcd", 0x17);
  b.moveChar(1, 0, 0x4E, 2);  // recolour only
  b.moveChar(3, 'X', 0, 1);  // replace the character only
  EXPECT_EQ(chars(b, 4), "abcX");
  EXPECT_EQ(b[0].attr, 0x17);
  EXPECT_EQ(b[1].attr, 0x4E);
  EXPECT_EQ(b[2].attr, 0x4E);
  EXPECT_EQ(b[3].attr, 0x17);
}

TEST(DrawBuffer, CStrTogglesHighlightAtTildesAndDropsThem) {
  TDrawBuffer b;
  // The two tildes take no cell, so five are written from column 1; the first switches to 0x74,
  // the second back to 0x70.
  const int n = b.moveCStr(1, "~F~iles", {0x70, 0x74});
  EXPECT_EQ(n, 5);
  EXPECT_EQ(chars(b, 6), " Files");
  EXPECT_EQ(b[1].attr, 0x74);
  EXPECT_EQ(b[2].attr, 0x70);
  EXPECT_EQ(cstrLen("e~X~it"), 4);
}

TEST(DrawBuffer, WritesOutsideTheLineAreDropped) {
  TDrawBuffer b;
  b.moveChar(0, '.', 0x07, TDrawBuffer::kMaxWidth);
  // Two cells remain, for 'a' and 'b'; the result counts cells written.
  EXPECT_EQ(b.moveStr(TDrawBuffer::kMaxWidth - 2, "abcdef", 0x07), 2);
  EXPECT_EQ(b[TDrawBuffer::kMaxWidth - 1].ch, 'b');
  b.moveChar(-3, 'Z', 0x07, 5);  // the first three cells lie left of the line
  EXPECT_EQ(chars(b, 3), "ZZ.");
  b.moveChar(TDrawBuffer::kMaxWidth - 1, 'Q', 0x07, 100);
  EXPECT_EQ(b[TDrawBuffer::kMaxWidth - 1].ch, 'Q');
}

}  // namespace
}  // namespace tv
