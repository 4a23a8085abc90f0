/*
 * Scans small made-up logs from end to end and checks the mail and topic records, or the message
 * the scan stops with. Each log is joined by CrLf into one string, so an expected offset can be
 * found by searching that same string. The dialect and the table limits come from the settings,
 * which have to be set before Scan runs.
 */
#include "logindex/mail_topic_parser.h"

#include <gtest/gtest.h>

#include "testing/scan_fixture.h"

namespace tavi::logindex {
namespace {

class MailTopicScanTest : public ScanFixture {};

TEST_F(MailTopicScanTest, MailsAndTopicsOfTheDefaultDialect) {
  std::string log = CrLf({
      "MAIN>",
      "Number : 17",
      "Sender : abc01 (Taro)",
      "Stamp  : 95/06/10 12:34:56",
      "Hello",
      "Number : 0042",
      "Subject: News of the day",
      "Sender : sysop",
      "Stamp  : 12:05pm 06/11/95",
      "Number : 5",
      "Note 1(FOO)",
      "Number : 7",
      "Sender : abc02",
      "Stamp  : 95/06/09 08:00:00",
  });
  AddLog("pc.log", log);
  ASSERT_EQ(Scan(), "");
  // The "Note" line behind a "Number : " that opens nothing was consumed
  // with it and never examined.
  EXPECT_EQ(index().article_count(), 0u);
  ASSERT_EQ(index().mail_count(), 2u);
  ASSERT_EQ(index().topic_count(), 1u);
  // Sorted by date: the second mail is older.
  EXPECT_EQ(index().mail(0).offset(), log.find("Number : 7"));
  EXPECT_EQ(index().mail(0).date(), Day(1995, 6, 9, 8));
  // The offset is that of the opening "Number : " line, not of the stamp line that ParseMail
  // itself reads.
  EXPECT_EQ(index().mail(1).offset(), log.find("Number : 17"));
  // The high word 0x1ECA is (95 - 80) * 512 + 6 * 32 + 10 = 7882, the low word 0x645C is 12 * 2048
  // + 34 * 32 + 56 / 2 = 25692.
  EXPECT_EQ(index().mail(1).date(), 0x1ECA645Cu);
  EXPECT_EQ(index().mail(1).log_file(), 0);
  const TopicRecord& t = index().topic(0);
  EXPECT_EQ(t.number(), 42);
  EXPECT_EQ(t.offset(), log.find("Number : 0042"));
  // For "12:05pm" the hour 12 first becomes 0 and the "p" adds 12 again, so noon stays 12.
  EXPECT_EQ(t.date(), platform::PackDateTime({1995, 6, 11, 12, 5, 0}));
  // Mail and topic dates leave the article dates alone.
  EXPECT_EQ(settings().newestseq, 0u);
  EXPECT_EQ(display.With("mark:").size(), 3u);  // one per record, no sort ties
}

TEST_F(MailTopicScanTest, KTXascMailsOpenWithTheirNumberLineAndNumberLinesOpenNothing) {
  settings().dialect = &DialectOf(UpSystem::KTXasc);
  std::string log = CrLf({
      "メール番号 3",
      "From abc01 Sat Jun 10 12:34:56 1995",
      "Number : 1",
      "Sender : abc01",
      "Stamp  : 95/06/10 12:34:56",
  });
  AddLog("pc.log", log);
  ASSERT_EQ(Scan(), "");
  // Just one mail: the "Number : 1" block, a complete mail in the default dialect, must add
  // nothing here.
  ASSERT_EQ(index().mail_count(), 1u);
  EXPECT_EQ(index().mail(0).offset(), 0u);
  EXPECT_EQ(index().mail(0).date(), 0x1ECA645Cu);
  EXPECT_EQ(index().topic_count(), 0u);
}

TEST_F(MailTopicScanTest, ErrorsAndLimits) {
  struct Case {
    UpSystem up;
    std::string log;
    int16_t mailmax;
    const char* message;
  };
  const Case cases[] = {
      {UpSystem::KTXmmm, CrLf({"Number : 1", "Sender : x", "Stamp : 95/06/10 12:34:56"}), 256,
       "pc.log(3) : 不正なメールです\n"},
      {UpSystem::KTXasc, CrLf({"x", "メール番号 1", "Date Sat Jun 10 12:34:56 1995"}), 256,
       "pc.log(3) : 不正なメールです\n"},
      {UpSystem::KTXmmm, CrLf({"Number : 1", "Subject: s", "Sender : x", "Stamp :"}), 256,
       "pc.log(4) : 不正なトピックです\n"},
      {UpSystem::KTXmmm, CrLf({"Number : 1", "Subject: s", "Sender : x"}), 256,
       "pc.log(3) : ログが途中で切れています\n"},
      {UpSystem::KTXmmm, CrLf({"Number : 1"}), 256, "pc.log(1) : ログが途中で切れています\n"},
      {UpSystem::KTXmmm, CrLf({"Number : 1", "Sender : x", "Stamp  : 95/06/10 12:34"}), 256,
       "pc.log(3) : ログの日付が変です.\n"},
      {UpSystem::KTXmmm,
       CrLf({"Number : 1", "Sender : x", "Stamp  : 95/06/10 12:34:56", "Number : 2",
             "Sender : y", "Stamp  : 95/06/10 12:34:56"}),
       1, "メールが多すぎます"},
  };
  for (const Case& c : cases) {
    settings().dialect = &DialectOf(c.up);
    settings().mailmax = c.mailmax;
    AddLog("pc.log", c.log);
    EXPECT_EQ(Scan(), c.message) << c.log;
  }
}

TEST_F(MailTopicScanTest, AFullMailTableStopsTheScanEvenWhenTheIndexHeldIt) {
  settings().incremental = true;
  settings().mailmax = 1;
  AddLog("pc.log", CrLf({"Number : 1", "Sender : x", "Stamp  : 95/06/10 12:34:56"}));
  ASSERT_EQ(Scan(), "");
  AppendLog("pc.log", CrLf({"Number : 2", "Sender : y", "Stamp  : 95/06/10 12:34:56"}), 9);
  EXPECT_EQ(Scan(), "メールが多すぎます");
  // A limit of 0 equals the topic count before the first topic, so ParseTopic stops before it
  // reads the "z" line or the stamp.
  settings().topicmax = 0;
  AddLog("pc.log", CrLf({"Number : 2", "Subject: y", "z", "Stamp  : 95/06/10 12:34:56"}));
  env.Remove(IndexPath());
  EXPECT_EQ(Scan(), "トピックが多すぎます");
}

}  // namespace
}  // namespace tavi::logindex
