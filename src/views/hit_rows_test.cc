#include "views/hit_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/utf8_literal.h"

namespace tavi {
namespace {

TEST(HitRowsTest, NumbersOfBaseNotesAndResponses) {
  EXPECT_EQ(ArticleNumber(12, 0), "12");
  EXPECT_EQ(ArticleNumber(12, 3), "12.3");
}

TEST(HitRowsTest, FieldsAreCutAndPaddedToTheirColumns) {
  // A name one column too wide for its field is cut before its last
  // double-byte character, never through it.
  std::string row = HitRowText({"GENERAL", "175.12", "あいうえおかき", "題名", "line", 0});
  EXPECT_EQ(row, "GENERAL  175.12   あいうえおか 題名               line");
  std::string wide = HitRowText({"ABCDEFGHIJ", "1", "w", "t", "x", 0});
  EXPECT_EQ(wide.substr(0, 9), "ABCDEFGH ");
}

TEST(HitRowsTest, TheLineIsShownFromALittleBeforeAFarMatch) {
  const std::string prefix = "HERE     1        w            t                  ";
  struct Case {
    const char* what;
    std::string line;
    size_t match;
    std::string shown;
  } cases[] = {
      {"a near match: the line from its start", "abc needle", 4, "abc needle"},
      {"a far match: six columns before it", std::string(30, '.') + "needle", 30, "......needle"},
      // Six columns before the match fall on the trail byte of あ: from
      // the character after it.
      {"never from a trail byte", std::string(21, '.') + "あ" + "....." + "needle", 28,
       ".....needle"},
      {"tabs and control bytes as blanks", "a\tb\x1b[2Jc", 0, "a b [2Jc"},
      {"cut to the row", std::string(40, 'x'), 0, std::string(24, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitRowText({"HERE", "1", "w", "t", c.line, c.match}), prefix + c.shown) << c.what;
  }
}

}  // namespace
}  // namespace tavi
