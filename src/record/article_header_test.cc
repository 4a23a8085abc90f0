/*
 * Pins the exact text of the kind lines, which status bit chooses the mark, and the cut at 80
 * columns. Settings keep their defaults except for the closed text, so the default marks are
 * pinned too.
 */
#include "record/article_header.h"

#include <gtest/gtest.h>

namespace tavi {
namespace {

TEST(ArticleHeaderTest, KindLinesWithCountsAndStatus) {
  Settings s;
  EXPECT_EQ(BaseNoteHeaderLine(0, 0, s), "[ BASENOTE ]");
  EXPECT_EQ(BaseNoteHeaderLine(12, 0, s), "[ BASENOTE with  12Res ]");
  EXPECT_EQ(ResponseHeaderLine(3, 12, 0, s), "[ RESPONSE:   3 of  12 ]");
  // The width in %4u is a minimum: five digits widen the line and lose nothing.
  EXPECT_EQ(ResponseHeaderLine(65535, 65535, 0, s), "[ RESPONSE:65535 of65535 ]");
  EXPECT_EQ(BaseNoteHeaderLine(2, 0x2000, s), "[ BASENOTE with   2Res ] ** Closed **");
  EXPECT_EQ(ResponseHeaderLine(1, 2, 0x4000, s), "[ RESPONSE:   1 of   2 ] ** Authorize write only **");
  EXPECT_EQ(BaseNoteHeaderLine(0, 0x8000, s), "[ BASENOTE ] ** Important **");
}

// 0xE000 sets all three status bits and closed wins; 0xC000 drops closed, and write-only wins over
// important.
TEST(ArticleHeaderTest, StatusMarkPrecedence) {
  Settings s;
  s.closed = "閉";
  struct Case {
    uint16_t status;
    std::string mark;
  } cases[] = {
      {0x0000, ""},
      {0xE000, " 閉"},
      {0xC000, " ** Authorize write only **"},
      {0x8000, " ** Important **"},
      // Bit 12 is part of a responds-to number, not a status.
      {0x1000, ""},
      {0x9000, " ** Important **"},
  };
  for (const Case& c : cases) EXPECT_EQ(StatusMark(c.status, s), c.mark) << c.status;
}

TEST(ArticleHeaderTest, ALongStatusTextStaysOneDisplayLine) {
  Settings s;
  s.closed = std::string(70, 'c');
  // The header takes 24 columns and the mark's space one, leaving 55 of the 70 letters.
  EXPECT_EQ(ResponseHeaderLine(1, 1, 0x2000, s),
            "[ RESPONSE:   1 of   1 ] " + std::string(55, 'c'));
  // After 25 + 54 = 79 columns the two-column character does not fit, so it is dropped whole.
  s.closed = std::string(54, 'c') + "閉";  // would end at column 81
  EXPECT_EQ(ResponseHeaderLine(1, 1, 0x2000, s), "[ RESPONSE:   1 of   1 ] " + std::string(54, 'c'));
}

}  // namespace
}  // namespace tavi
