#include "record/list_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace tavi {
namespace {

std::string Spaces(size_t n) { return std::string(n, ' '); }

TEST(ListRowsTest, NoteRows) {
  std::string title = NoteTitleField("Title: 夏のオフ会");
  EXPECT_EQ(title, " 夏のオフ会" + Spaces(30));  // 41 columns, the leading space kept
  EXPECT_EQ(NoteRowText(0, 12, 3, "Taro", title),
            " " "   12" " " "    3" " " + Spaces(13) + "(Taro)" + " " + title);
  EXPECT_EQ(NoteRowText(0x2000, 65535, 0, "12345678901234567", title),
            "%65535     0 (12345678901234567) " + title);
  // Authorize write only and important leave the first column blank.
  EXPECT_EQ(NoteRowText(0xC000, 1, 0, "不明", title)[0], ' ');
  EXPECT_EQ(NoteRowText(0xC000, 1, 0, "不明", title).size(), 33 + title.size());
}

TEST(ListRowsTest, NoteTitleFieldIsCutAndPaddedTo41Columns) {
  struct Case {
    std::string line, field;
  } cases[] = {
      {"Title:", Spaces(41)},
      {"Title:" + std::string(60, 'x'), std::string(41, 'x')},
      // A double-byte character that would pass the last column is left out.
      {"Title:" + std::string(40, 'x') + "あ", std::string(40, 'x') + " "},
      // The tab is counted from the line's column 6.
      {"Title:\tT", "\tT" + Spaces(36)},
  };
  for (const Case& c : cases) EXPECT_EQ(NoteTitleField(c.line), c.field) << c.line;
}

TEST(ListRowsTest, ResponseRows) {
  std::string title = ResponseTitle("Title:   Hello");
  EXPECT_EQ(title, "Hello" + Spaces(37));  // 42 columns, leading spaces skipped
  EXPECT_EQ(SubjectColumnFromTitle(0, title), ">>  " + title);
  EXPECT_EQ(SubjectColumnFromTitle(4, title), "Re :" + title);
  ASSERT_TRUE(IsSubjectLine("Subject: Re: hi"));
  EXPECT_FALSE(IsSubjectLine("Subject:hi"));
  std::string subject = SubjectColumn("Subject: Re: hi");
  EXPECT_EQ(subject, "Re: hi" + Spaces(40));  // 46 columns
  EXPECT_EQ(SubjectColumn("Subject: " + std::string(50, 's')), std::string(46, 's'));
  EXPECT_EQ(ResponseRowText(4, "Hanako", subject), " " "    4" " " + Spaces(11) + "(Hanako)" + " " + subject);
  EXPECT_EQ(ResponseTitle("Title:" + std::string(50, 't')), std::string(42, 't'));
}

TEST(ListRowsTest, RowsFitTheListRow) {
  // Whatever the inputs, a row leaves room for its NUL and ends on a
  // character boundary.
  std::string wide;
  for (int i = 0; i < 60; ++i) wide += "あ";
  std::string note_row = NoteRowText(0, 1, 1, wide, wide);
  EXPECT_EQ(note_row.size(), 78u);
  std::string response_row = ResponseRowText(1, "h", std::string(100, 'x'));
  EXPECT_EQ(response_row.size(), kListRowBytes - 1);
  // With the fields as the builders cut them, nothing is cut.
  EXPECT_EQ(NoteRowText(0, 1, 1, "12345678901234567", NoteTitleField("Title: " + wide)).size(),
            74u);
  EXPECT_EQ(ResponseRowText(1, "12345678901234567", SubjectColumn("Subject: " + wide)).size(),
            73u);
}

TEST(ListRowsTest, AuthorLinePrefixFollowsTheHeaderStyle) {
  EXPECT_EQ(AuthorLinePrefix(true), "Lines");
  EXPECT_EQ(AuthorLinePrefix(false), "Bytes");
}

}  // namespace
}  // namespace tavi
