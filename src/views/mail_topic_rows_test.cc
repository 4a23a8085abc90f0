#include "views/mail_topic_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace tavi {
namespace {

std::string Spaces(size_t n) { return std::string(n, ' '); }

TEST(MailTopicRowsTest, MailRowsInBothLayouts) {
  MailRowTags tags = MailRowTagsFor(DialectOf(UpSystem::KTXmmm));
  // Number in columns 3-7, sender 8-34 (27 columns), title 35-76 (42).
  EXPECT_EQ(MailRowText(1, "Sender : PCS00001 (たろう)", "Title  : はじめまして", tags),
            "   1 PCS00001 (たろう)" + Spaces(10) + "はじめまして" + Spaces(30));
  MailRowTags asc = MailRowTagsFor(DialectOf(UpSystem::KTXasc));
  EXPECT_EQ(asc.sender, "From: ");
  EXPECT_EQ(asc.title, "Subject: ");
  EXPECT_EQ(MailRowText(1234, "From: taro@host (Taro)", "Subject: Re: hi", asc),
            "1234 taro@host (Taro)" + Spaces(11) + "Re: hi" + Spaces(36));
  // Every other upsystem reads the default layout.
  for (UpSystem u : {UpSystem::cctmmm, UpSystem::mu, UpSystem::KTXzmm}) {
    EXPECT_EQ(MailRowTagsFor(DialectOf(u)).sender, "Sender : ");
    EXPECT_EQ(MailRowTagsFor(DialectOf(u)).title, "Title  : ");
  }
}

TEST(MailTopicRowsTest, FieldsAreCutAndPaddedToTheirColumns) {
  MailRowTags tags = MailRowTagsFor(DialectOf(UpSystem::KTXmmm));
  struct Case {
    std::string sender, title, row;
  } cases[] = {
      // Empty fields: all blanks.
      {"Sender : ", "Title  : ", "   7 " + Spaces(27) + Spaces(42)},
      {"Sender : " + std::string(40, 's'), "Title  : " + std::string(60, 't'),
       "   7 " + std::string(27, 's') + std::string(42, 't')},
      // A double-byte character that would pass the field's end is left out.
      {"Sender : " + std::string(26, 's') + "あ", "Title  : " + std::string(41, 't') + "い",
       "   7 " + std::string(26, 's') + " " + std::string(41, 't') + " "},
      // A tab goes to the next multiple of 8 of the screen column: the
      // sender starts at column 8, the title at 35.
      {"Sender : \tX", "Title  : a\tb", "   7 \tX" + Spaces(18) + "a\tb" + Spaces(36)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MailRowText(7, c.sender, c.title, tags), c.row) << c.sender << " / " << c.title;
  }
}

TEST(MailTopicRowsTest, TopicRowsShowTheHostsNumber) {
  EXPECT_EQ(TopicRowText(12, "Author : SYSOP (管理人)", "Subject: 次回のオフ会"),
            "  12 SYSOP (管理人)" + Spaces(13) + "次回のオフ会" + Spaces(30));
  // A number of five digits pushes the row one column on, as "%4d " does.
  std::string wide = TopicRowText(65535, "Author : a", "Subject: b");
  EXPECT_EQ(wide.substr(0, 7), "65535 a");
  EXPECT_EQ(wide.size(), 75u);
}

TEST(MailTopicRowsTest, HeadersAsTheListsShowThem) {
  EXPECT_EQ(kMailListHeader, "Num_ Sender____________________ Title________");
  EXPECT_EQ(kTopicListHeader, "Num_ Author____________________ Subject______");
}

}  // namespace
}  // namespace tavi
