#include "sjis/sjis.h"

#include <gtest/gtest.h>

namespace tavi::sjis {
namespace {

// "表" is 95h 5Ch: its trail byte is a backslash.
const std::string kHyou = "\x95\x5C";

TEST(SjisTest, LiteralsAreShiftJisBytes) {
  EXPECT_EQ(std::string("メモリが足りません"),
            "\x83\x81\x83\x82\x83\x8A\x82\xAA\x91\xAB\x82\xE8\x82\xDC\x82\xB9\x82\xF1");
  EXPECT_EQ(std::string("表"), kHyou);
}

TEST(SjisTest, FindCharStepsOverTrailBytes) {
  struct Case {
    std::string text;
    uint16_t code;
    size_t first;
    size_t last;
  } cases[] = {
      {"a\\b\\", '\\', 1, 3},
      {kHyou + "x", '\\', npos, npos},
      {kHyou + "\\", '\\', 2, 2},
      {"ab" + kHyou + "c" + kHyou, 0x955C, 2, 5},
      {"\x82\x60;x;", ';', 2, 4},
      {"", 'a', npos, npos},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindChar(c.text, c.code), c.first) << c.text;
    EXPECT_EQ(FindLastChar(c.text, c.code), c.last) << c.text;
  }
  EXPECT_EQ(FindLastChar("abc", 0), 3u);
  // An empty view may have no text behind it at all (a value left empty).
  EXPECT_EQ(FindChar(std::string_view(), ';'), npos);
}

TEST(SjisTest, SubstringSearchAtCharacterBoundaries) {
  EXPECT_EQ(Find("x" + kHyou + "\\y", "\\y"), 3u);
  EXPECT_EQ(Find(kHyou + "y", "\\y"), npos);  // only inside the double-byte character
  EXPECT_EQ(Find("", "a"), npos);
  EXPECT_EQ(Find("abc", ""), npos);
  EXPECT_EQ(Find("ab", "abc"), npos);
  EXPECT_EQ(Find("abcabc", "ca"), 2u);
}

TEST(SjisTest, LowerCasesAsciiAndFullWidthLetters) {
  std::string text = "ABC\x82\x60\x82\x79\x82\x5F" + kHyou + "Z";
  ToLower(text);
  EXPECT_EQ(text, "abc\x82\x81\x82\x9A\x82\x5F" + kHyou + "z");
  // A trail byte in the A-Z range is not a letter.
  EXPECT_EQ(Lowered("\x83\x41"), "\x83\x41");
}

TEST(SjisTest, BoundaryNeverSplitsACharacter) {
  std::string text = "a" + kHyou + "b";
  EXPECT_EQ(BoundaryAtOrBefore(text, 2), 1u);
  EXPECT_EQ(BoundaryAtOrBefore(text, 3), 3u);
  EXPECT_EQ(BoundaryAtOrBefore(text, 10), 4u);
}

}  // namespace
}  // namespace tavi::sjis
