#include "views/hit_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/text_screen.h"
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
      // A control byte is kept for the screen to draw; a CR, LF or 1Ah
      // inside the line is one column and does not end it.
      {"control bytes as themselves", "a\x1b[2J\rb\nc\x1a\x7f", 0, "a\x1b[2J\rb\nc\x1a\x7f"},
      {"a tab and a NUL as blanks", std::string("a\tb\0c", 5), 0, "a b c"},
      {"control bytes are one column in the cut", std::string(30, '\x01'), 0,
       std::string(24, '\x01')},
      {"cut to the row", std::string(40, 'x'), 0, std::string(24, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitRowText({"HERE", "1", "w", "t", c.line, c.match}), prefix + c.shown) << c.what;
  }
}

// The hit list draws the line's control bytes with the cells the reader
// draws them with, through the same display-code tables.
TEST(HitRowsTest, ControlBytesOfTheLineGetTheReadersCells) {
  DisplayCodeTables tables;
  tables.single[0x1B] = 0x2021;  // a table entry for ESC, as a user may set
  std::string line = "x\x01\x1b\x1f\x7f" + std::string("漢") + "\x07y";
  TextScreen list, reader;
  list.PutText(3, 0, HitRowText({"HERE", "1", "w", "t", line, 0}), tables);
  reader.PutText(53, 0, line, tables);
  for (int column = 53; column < 53 + 10; ++column) {
    EXPECT_EQ(list.code(column, 0), reader.code(column, 0)) << "column " << column;
  }
  EXPECT_EQ(list.code(54, 0), 0x01);
}

}  // namespace
}  // namespace tavi
