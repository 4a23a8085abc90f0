#include "views/mail_list.h"

#include <gtest/gtest.h>

#include "testing/mail_topic_logs.h"
#include "views/topic_list.h"

namespace tavi {
namespace {

class MailTopicListBuildTest : public ::testing::Test {
 protected:
  void Open(std::string_view net, std::string_view log) {
    f.Configure(net);
    f.AddLog("pc0610.log", log);
    f.Open();
  }
  std::string Rows() {
    std::string all;
    for (size_t r = 0; r < f.app.list.row_count; ++r) {
      all += f.app.list.RowText(r);
      all += "|\n";
    }
    return all;
  }

  NetFixture f;
};

TEST_F(MailTopicListBuildTest, MailRowsOfTheDefaultLayout) {
  Open("", MailsAndTopicsLog());
  ASSERT_EQ(f.app.log_index.mail_count(), 3u);
  BuildMailList(f.views);
  EXPECT_EQ(Rows(),
            "   1 PCS00001 (たろう)          はじめまして                              |\n"
            "   2 PCS00002 (はなこ)          photo.lzh                                 |\n"
            "   3 PCS00003 (Ken)             日記                                      |\n");
  EXPECT_EQ(f.app.list.row_articles, (std::vector<uint32_t>{0, 1, 2}));
}

TEST_F(MailTopicListBuildTest, MailRowsOfKtxasc) {
  Open("upsystem KTXasc\n", AscMailsLog());
  BuildMailList(f.views);
  EXPECT_EQ(Rows(),
            "   1 PCS00001 (たろう)          はじめまして                              |\n"
            "   2 PCS00002 (はなこ)          写真                                      |\n");
}

TEST_F(MailTopicListBuildTest, TopicRowsCarryTheHostsNumbers) {
  Open("", MailsAndTopicsLog());
  BuildTopicList(f.views);
  EXPECT_EQ(Rows(),
            "   7 SYSOP (管理人)             次回のオフ会                              |\n"
            "   9 PCS00009 (まさる)          新しい機種                                |\n"
            "   7 SYSOP (管理人)             再掲                                      |\n");
}

TEST_F(MailTopicListBuildTest, NoMailsNoBlock) {
  Open("", CaptureText({"MAIN>", "-- DISCONNECTED --"}));
  BuildMailList(f.views);
  BuildTopicList(f.views);
  EXPECT_EQ(f.app.list.row_count, 0u);
  EXPECT_EQ(f.app.list.texts.data(), nullptr);
}

TEST_F(MailTopicListBuildTest, AHeaderLineMissingUpToTheEndOfTheLog) {
  // The log was cut behind the index's back: the last mail's title line
  // and the last topic's author line are gone.
  Open("", MailsAndTopicsLog());
  std::string log = MailsAndTopicsLog();
  f.test.env.AddFile("/log/pc0610.log", log.substr(0, log.find("Title  : 日記")));
  EXPECT_EQ(ExitMessageOf([&] { BuildMailList(f.views); }), "ログが不正な手段で書き換えられています");
  f.test.env.AddFile("/log/pc0610.log", log.substr(0, log.find("Author : SYSOP (管理人)\r\nStamp  : 95/06/10 10")));
  InvalidateList(f.app.list);
  EXPECT_EQ(ExitMessageOf([&] { BuildTopicList(f.views); }), "ログが不正な手段で書き換えられています");
}

TEST_F(MailTopicListBuildTest, AMissingLogIsNamed) {
  Open("", MailsAndTopicsLog());
  f.test.env.Remove("/log/pc0610.log");
  EXPECT_EQ(ExitMessageOf([&] { BuildMailList(f.views); }), "/log/pc0610.log がオープンできません");
}

TEST_F(MailTopicListBuildTest, EveryMailGetsARowPast800) {
  // mailmax allows 16383 mails; the list holds as many rows as there are.
  std::string log;
  for (int i = 1; i <= 1000; ++i) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "Stamp  : 95/06/%02d %02d:%02d:00", 10 + i / 600, i / 60 % 10, i % 60);
    log += CaptureText({"Number : " + std::to_string(i), "Sender : PCS00001 (たろう)", stamp,
                        "To     : PCS00123", "Title  : mail " + std::to_string(i), "", "text",
                        "<s>ave : "});
  }
  Open("mailmax 16383\n", log);
  ASSERT_EQ(f.app.log_index.mail_count(), 1000u);
  BuildMailList(f.views);
  ASSERT_EQ(f.app.list.row_count, 1000u);
  EXPECT_TRUE(f.app.list.RowText(999).starts_with("1000 PCS00001 (たろう)          mail 1000 "));
  EXPECT_EQ(f.app.list.texts.paragraphs(), 1000u * 5);
}

}  // namespace
}  // namespace tavi
