#include "screen/display_width.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tavi {
namespace {

TEST(DisplayWidthTest, CutToWidth) {
  struct Case {
    std::string text;
    int column, limit;
    size_t consumed;
    std::string kept;
  } cases[] = {
      {"abc\r\nrest", 0, 80, 5, "abc"},
      {"abc\rrest", 0, 80, 4, "abc"},
      {"abc\nrest", 0, 80, 4, "abc"},
      {"ab\x1a" "cd", 0, 80, 3, "ab"},
      {"abc", 0, 80, 4, "abc"},              // the NUL is consumed too
      {"abcdef", 0, 4, 4, "abcd"},           // stops before what does not fit
      {"ab\x82\xA0", 0, 4, 5, "ab\x82\xA0"},  // a double-byte character fits exactly
      {"ab\x82\xA0", 0, 3, 2, "ab"},         // lead byte at the last fitting column
      {"ab\x82\xA0" "c", 0, 4, 4, "ab\x82\xA0"},
      {"a\tb", 0, 8, 2, "a"},                // the TAB reaches the limit: consumed
      {"a\tb", 0, 9, 4, "a\tb"},
      {"x", 7, 8, 2, "x"},
      // A lead byte before a line end has no trail: the line still ends there.
      {"ab\x82\r\nrest", 0, 80, 5, "ab\x82"},
      {"ab\x82\r\x82\xA0", 0, 80, 4, "ab\x82"},
      {"ab\x82\nrest", 0, 80, 4, "ab\x82"},
      {"ab\x82\x1a" "cd", 0, 80, 4, "ab\x82"},
      {"ab\x82", 0, 80, 4, "ab\x82"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(CutToWidth(text, c.column, c.limit), c.consumed) << c.text;
    EXPECT_EQ(text, c.kept) << c.text;
  }
  char raw[] = "abc\r\nnext";
  EXPECT_EQ(CutToWidth(raw, 0, 80), 5u);
  EXPECT_STREQ(raw, "abc");
  EXPECT_STREQ(raw + 5, "next");
}

TEST(DisplayWidthTest, PadToWidth) {
  struct Case {
    std::string text;
    int column, limit;
    std::string padded;
  } cases[] = {
      {"ab", 0, 5, "ab   "},
      {"\x82\xA0", 0, 4, "\x82\xA0  "},  // a double-byte character counts 2
      {"a\t", 0, 10, "a\t  "},           // the TAB reaches column 8
      {"abcdef", 0, 4, "abcdef"},
      {"a", 3, 6, "a  "},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    PadToWidth(text, c.column, c.limit);
    EXPECT_EQ(text, c.padded) << c.text;
  }
}

}  // namespace
}  // namespace tavi
