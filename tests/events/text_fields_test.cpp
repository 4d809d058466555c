// The shared parsers of hex fields and name lines.
#include "events/text_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Pins down the limits of the text helpers: how many digits they take, where they stop, and what
// they leave alone when they fail. Fields at a fixed position report failure as -1, prefixes
// report the number of digits used, and whole texts must be hex from end to end. Name lines lose
// their line end and are cut to fit the buffer.
TEST(TextFields, HexDigitsAndFields) {
  EXPECT_EQ(hex_digit_value('0'), 0);
  EXPECT_EQ(hex_digit_value('a'), 10);
  EXPECT_EQ(hex_digit_value('F'), 15);
  EXPECT_EQ(hex_digit_value('g'), -1);
  EXPECT_EQ(hex_digit_value('\0'), -1);
  const char* rec = ":0300300002ABCD";
  EXPECT_EQ(hex_field_at(rec, std::strlen(rec), 3, 4), 0x0030);
  // The record has 15 characters, so four digits from index 13 would need index 16.
  EXPECT_EQ(hex_field_at(rec, std::strlen(rec), 13, 4), -1) << "past the end";
  EXPECT_EQ(hex_field_at(rec, std::strlen(rec), 0, 2), -1) << "not a digit";
}

TEST(TextFields, PrefixAndWholeText) {
  uint32_t v = 99;
  EXPECT_EQ(read_hex_prefix("12ab,", 8, v), 4u);
  EXPECT_EQ(v, 0x12ABu);
  // Stops at the limit of eight and leaves the 9 unread.
  EXPECT_EQ(read_hex_prefix("123456789", 8, v), 8u);
  EXPECT_EQ(v, 0x12345678u);
  v = 7;
  EXPECT_EQ(read_hex_prefix(",1", 8, v), 0u);
  EXPECT_EQ(v, 7u) << "unchanged without digits";
  EXPECT_EQ(read_hex_prefix(nullptr, 8, v), 0u);
  EXPECT_TRUE(parse_hex_text("FfFf", 4, 4, v));
  EXPECT_EQ(v, 0xFFFFu);
  EXPECT_FALSE(parse_hex_text("12345", 5, 4, v));
  EXPECT_FALSE(parse_hex_text("", 0, 4, v));
  // The literal is split because "\02" would be a single octal escape; the length of 3 takes in
  // the zero byte.
  EXPECT_FALSE(
      parse_hex_text("1\0"
                     "2",
                     3, 4, v))
      << "a zero byte is no digit";
}

TEST(TextFields, NameLines) {
  char name[8];
  copy_name_line(name, sizeof name, "abc\r\n");
  EXPECT_STREQ(name, "abc");
  copy_name_line(name, sizeof name, "abc\n");
  EXPECT_STREQ(name, "abc");
  copy_name_line(name, sizeof name, "a-much-longer-name\n");
  // Seven characters and the terminator fill the eight bytes.
  EXPECT_STREQ(name, "a-much-");
  copy_name_line(name, sizeof name, "");
  EXPECT_STREQ(name, "");
  EXPECT_TRUE(line_is("not_in_use\r\n", "not_in_use"));
  EXPECT_TRUE(line_is("not_in_use", "not_in_use"));
  EXPECT_FALSE(line_is("not_in_use2\n", "not_in_use"));
}

}  // namespace
