// The boxes' formatter against the C library on the formats the boxes use,
// and its limits.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "views/format_text.h"

namespace {

// Holds format_text and the put_ helpers to what snprintf gives for the same arguments, with
// values around the points where the digit count changes. For cut output and the returned count,
// where the two differ, the results are spelled out.
TEST(FormatText, AgreesWithPrintfOnTheRowFormats) {
  const unsigned values[] = {0, 1, 7, 9, 10, 15, 16, 0x7F, 0x80, 0xFF, 0x100, 0xABCD, 0xFFFF, 0x12345678, 0xFFFFFFFF};
  for (unsigned v : values) {
    SCOPED_TRACE(v);
    char ours[64];
    char theirs[64];
    // The longest row, for 0x12345678, has 59 characters, so neither buffer cuts it.
    format_text(ours, sizeof ours, "SP-%02X=%02X x%04X|%08X|%X|%03d|%d|%5d|", v, v & 0xFF, v & 0xFFFF, v, v,
                static_cast<int>(v & 0xFF), static_cast<int>(v), static_cast<int>(v & 0xFFFF));
    std::snprintf(theirs, sizeof theirs, "SP-%02X=%02X x%04X|%08X|%X|%03d|%d|%5d|", v, v & 0xFF, v & 0xFFFF, v, v,
                  static_cast<int>(v & 0xFF), static_cast<int>(v), static_cast<int>(v & 0xFFFF));
    EXPECT_STREQ(ours, theirs);
    format_text(ours, sizeof ours, "%08lX %s%%", static_cast<unsigned long>(v), "name");
    std::snprintf(theirs, sizeof theirs, "%08lX %s%%", static_cast<unsigned long>(v), "name");
    EXPECT_STREQ(ours, theirs);
  }
  char out[16];
  format_text(out, sizeof out, "%d %d", -5, -123);
  EXPECT_STREQ(out, "-5 -123");
}

TEST(FormatText, HandPiecesAgreeWithPrintf) {
  const uint32_t values[] = {0, 1, 0xF, 0x10, 0x7F, 0xFF, 0x100, 0x131, 0xFFF, 0xABCD, 0x10000, 0x12345678, 0xFFFFFFFF};
  for (uint32_t v : values) {
    // The digits are a minimum, as in printf: F in 4 gives 000F, while 131 in 2 still gives 131.
    for (int digits : {1, 2, 4, 8}) {
      char ours[16];
      char theirs[16];
      *put_hex(ours, v, digits) = '\0';
      std::snprintf(theirs, sizeof theirs, "%0*X", digits, v);
      EXPECT_STREQ(ours, theirs) << v << " in " << digits;
    }
  }
  char row[16];
  *put_blanks(put_text(put_blanks(row, 2), "TH0"), 3) = '\0';
  EXPECT_STREQ(row, "  TH0   ");
}

TEST(FormatText, CutsAtTheRoomAndAlwaysEndsTheText) {
  char out[8];
  std::memset(out, 'x', sizeof out);
  // Room for 8 means 7 characters and the terminator. The answer is the count stored, where
  // snprintf would answer 15, the full length.
  EXPECT_EQ(format_text(out, sizeof out, "%s and more", "abcdef"), 7u);
  EXPECT_STREQ(out, "abcdef ");
  char one[1] = {'x'};
  EXPECT_EQ(format_text(one, 1, "%04X", 0x1234u), 0u);
  EXPECT_EQ(one[0], '\0');
  char none = 'x';
  // With no room, not even the terminator may be written.
  EXPECT_EQ(format_text(&none, 0, "abc"), 0u);
  EXPECT_EQ(none, 'x');
}

}  // namespace
