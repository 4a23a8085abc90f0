/*
 * Checks the mail and topic list builders against logs held in a test environment. A test adds
 * logs, scans them into the index, builds into the app's list storage and compares the row texts,
 * the memory asked for or the message the program ends with. The two builders are mostly run side
 * by side, since they follow the same rules for rows, memory, log opens and the first page.
 */
#include "views/mail_list.h"

#include <gtest/gtest.h>

#include <functional>

#include "testing/mail_topic_logs.h"
#include "testing/net_fixture.h"
#include "views/topic_list.h"

namespace tavi {
namespace {

using NetSetup = std::function<void(Settings&)>;

// Holds the net whose app supplies the settings, line buffer, index and list storage that the
// builders work on, so a later build in one test starts from what the earlier one left.
class MailTopicListBuildTest : public ::testing::Test {
 protected:
  // Settings go in before the scan, so that the index is made under the same dialect and limits as
  // the rows. An empty `setup` keeps the fixture's settings.
  void Open(const NetSetup& setup, std::string_view log) {
    if (setup) setup(f.app.settings);
    f.AddLog("pc0610.log", log);
    f.Scan();
  }
  // A building whose row memory gives at most `limit` paragraphs.
  ListBuilding Building(size_t limit = SIZE_MAX) {
    App& app = f.app;
    return ListBuilding{app.env, app.settings, app.line, app.log_index,
                        [limit](ParagraphBlock& block, size_t paragraphs) {
                          // Over the limit the block is never touched, so the builder sees a plain
                          // failure to get memory. A row takes 5 paragraphs, so a limit of 15 is
                          // enough for three rows.
                          return paragraphs <= limit && TryResizeParagraphs(block, paragraphs);
                        }};
  }
  // Ends each row with a bar, which makes the trailing padding count in a comparison.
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
  Open({}, MailsAndTopicsLog());
  ASSERT_EQ(f.app.log_index.mail_count(), 3u);
  BuildMailList(Building(), f.app.list);
  EXPECT_EQ(Rows(),
            "   1 PCS00001 (たろう)          はじめまして                              |\n"
            "   2 PCS00002 (はなこ)          photo.lzh                                 |\n"
            "   3 PCS00003 (Ken)             日記                                      |\n");
  // A mail's row stands for its record, so the row table simply counts up from 0.
  EXPECT_EQ(f.app.list.row_articles, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(f.app.list.kind, ListKind::kMails);
}

TEST_F(MailTopicListBuildTest, MailRowsOfKtxasc) {
  // The dialect chosen here decides which line tags the builder searches for, and the log is
  // written to match it.
  Open([](Settings& s) { s.dialect = &DialectOf(UpSystem::KTXasc); }, AscMailsLog());
  BuildMailList(Building(), f.app.list);
  EXPECT_EQ(Rows(),
            "   1 PCS00001 (たろう)          はじめまして                              |\n"
            "   2 PCS00002 (はなこ)          写真                                      |\n");
}

TEST_F(MailTopicListBuildTest, TopicRowsCarryTheHostsNumbers) {
  Open({}, MailsAndTopicsLog());
  BuildTopicList(Building(), f.app.list);
  // The numbers come from the log and not from the row's place: 7 appears twice, and the third row
  // is not 3.
  EXPECT_EQ(Rows(),
            "   7 SYSOP (管理人)             次回のオフ会                              |\n"
            "   9 PCS00009 (まさる)          新しい機種                                |\n"
            "   7 SYSOP (管理人)             再掲                                      |\n");
}

TEST_F(MailTopicListBuildTest, NoMailsNoBlock) {
  Open({}, logindex::CrLf({"MAIN>", "-- DISCONNECTED --"}));
  BuildMailList(Building(), f.app.list);
  // Builds into the storage the mail build has just left without rows, so going from one empty
  // list to another is covered too.
  BuildTopicList(Building(), f.app.list);
  EXPECT_EQ(f.app.list.row_count, 0u);
  EXPECT_EQ(f.app.list.texts.data(), nullptr);
}

TEST_F(MailTopicListBuildTest, AHeaderLineMissingUpToTheEndOfTheLog) {
  // The log was cut behind the index's back: the last mail's title line
  // and the last topic's author line are gone.
  Open({}, MailsAndTopicsLog());
  std::string log = MailsAndTopicsLog();
  // The file is replaced without a new scan, so the index still lists three mails and the build
  // runs into the end of the log while looking for the third title.
  f.test.env.AddFile("/log/pc0610.log", log.substr(0, log.find("Title  : 日記")));
  EXPECT_EQ(ExitMessageOf([&] { BuildMailList(Building(), f.app.list); }), "ログが不正な手段で書き換えられています");
  // SYSOP wrote two of the topics, so the search text runs on into the stamp to cut at the last
  // one.
  f.test.env.AddFile("/log/pc0610.log", log.substr(0, log.find("Author : SYSOP (管理人)\r\nStamp  : 95/06/10 10")));
  EXPECT_EQ(ExitMessageOf([&] { BuildTopicList(Building(), f.app.list); }), "ログが不正な手段で書き換えられています");
}

TEST_F(MailTopicListBuildTest, AMissingLogIsNamed) {
  Open({}, MailsAndTopicsLog());
  f.test.env.Remove("/log/pc0610.log");
  // The index still knows the mails after the file is gone, so the failure comes when the build
  // opens the log for its first row.
  EXPECT_EQ(ExitMessageOf([&] { BuildMailList(Building(), f.app.list); }), "/log/pc0610.log がオープンできません");
}

TEST_F(MailTopicListBuildTest, EveryMailGetsARowPast800) {
  // mailmax allows 16383 mails; the list holds as many rows as there are.
  std::string log;
  for (int i = 1; i <= 1000; ++i) {
    char stamp[64];
    // Gives each mail its own minute, in rising order: mail 599 is stamped day 10 at 09:59, mail
    // 600 day 11 at 00:00 and mail 1000 day 11 at 06:40.
    std::snprintf(stamp, sizeof stamp, "Stamp  : 95/06/%02d %02d:%02d:00", 10 + i / 600, i / 60 % 10, i % 60);
    log += logindex::CrLf({"Number : " + std::to_string(i), "Sender : PCS00001 (たろう)", stamp,
                        "To     : PCS00123", "Title  : mail " + std::to_string(i), "", "text",
                        "<s>ave : "});
  }
  // The limit is raised before the scan so that the index keeps all 1000 mails.
  Open([](Settings& s) { s.mailmax = 16383; }, log);
  ASSERT_EQ(f.app.log_index.mail_count(), 1000u);
  BuildMailList(Building(), f.app.list);
  ASSERT_EQ(f.app.list.row_count, 1000u);
  // Row 999 is mail 1000, whose number fills the four-column field with no padding left.
  EXPECT_TRUE(f.app.list.RowText(999).starts_with("1000 PCS00001 (たろう)          mail 1000 "));
  EXPECT_EQ(f.app.list.texts.paragraphs(), 1000u * 5);
  // Only rows that cannot be had end the program: beyond the 800 rows of
  // the original list as too many mails, within them as a failed
  // allocation.
  EXPECT_EQ(ExitMessageOf([&] { BuildMailList(Building(0), f.app.list); }), "メールが多すぎます");
  // The 1000 rows of the build before are gone as well: the stored list is forgotten before memory
  // for the new one is asked for.
  EXPECT_EQ(f.app.list.row_count, 0u);
}

TEST_F(MailTopicListBuildTest, EachLogIsOpenedOncePerBuild) {
  // The same three mails and three topics in each of two logs: the table,
  // in date order, takes each record from one log and then its twin from the
  // other, and a build still opens each log once.
  f.AddLog("pc0610.log", MailsAndTopicsLog());
  // Both logs are in place before the single scan, which makes one table of their records.
  f.AddLog("pc0611.log", MailsAndTopicsLog());
  f.Scan();
  ASSERT_EQ(f.app.log_index.mail_count(), 6u);
  ASSERT_EQ(f.app.log_index.topic_count(), 6u);
  auto opens = [&] {
    return std::vector<int>{f.test.env.OpenCount("/log/pc0610.log"),
                            f.test.env.OpenCount("/log/pc0611.log")};
  };
  struct Case {
    const char* name;
    std::function<void()> build;
    std::vector<std::string> rows;  // those of one log, each twice over
  } cases[] = {
      {"mails", [&] { BuildMailList(Building(), f.app.list); },
       {"   1 PCS00001 (たろう)          はじめまして                              ",
        "   2 PCS00002 (はなこ)          photo.lzh                                 ",
        "   3 PCS00003 (Ken)             日記                                      "}},
      {"topics", [&] { BuildTopicList(Building(), f.app.list); },
       {"   7 SYSOP (管理人)             次回のオフ会                              ",
        "   9 PCS00009 (まさる)          新しい機種                                ",
        "   7 SYSOP (管理人)             再掲                                      "}},
  };
  for (const Case& c : cases) {
    // Counts are compared as differences, because the scan and the earlier case have opened the
    // logs too.
    std::vector<int> before = opens();
    c.build();
    std::vector<int> after = opens();
    EXPECT_EQ(after[0] - before[0], 1) << c.name;
    EXPECT_EQ(after[1] - before[1], 1) << c.name;
    ASSERT_EQ(f.app.list.row_count, 6u) << c.name;
    for (size_t r = 0; r < 6; ++r) {
      // Twins lie next to each other, so rows 2 and 3 both expect entry 1.
      std::string want = c.rows[r / 2];
      // A mail's number is its place in the table.
      if (c.name == std::string_view("mails")) want.replace(0, 4, "   " + std::to_string(r + 1));
      EXPECT_EQ(f.app.list.RowText(r), want) << c.name << " row " << r;
    }
  }
}

TEST_F(MailTopicListBuildTest, TheFirstPageIsShownBeforeTheOtherRowsAreRead) {
  f.AddLog("pc0610.log", MailsAndTopicsLog());
  f.AddLog("pc0611.log", MailsAndTopicsLog());
  f.Scan();
  // Complete builds into separate storage serve as the expected rows, while the builds under test
  // use the app's list.
  ListStorage mail_rows, topic_rows;
  BuildMailList(Building(), mail_rows);
  BuildTopicList(Building(), topic_rows);
  for (bool mails : {true, false}) {
    const ListStorage& want = mails ? mail_rows : topic_rows;
    std::vector<std::string> when_shown;
    size_t rows_when_placed = 0;
    // The cursor on row 4, two rows to a page: rows 3 to 5 can be shown.
    FirstPage first{[&](ListStorage& l) {
                      rows_when_placed = l.row_count;
                      return size_t{4};
                    },
                    2,
                    [&] {
                      // Copies the texts, since RowText returns a view into the block that the
                      // build goes on to fill.
                      for (size_t r = 0; r < 6; ++r) when_shown.emplace_back(f.app.list.RowText(r));
                    }};
    if (mails) {
      BuildMailList(Building(), f.app.list, &first);
    } else {
      BuildTopicList(Building(), f.app.list, &first);
    }
    EXPECT_EQ(rows_when_placed, 6u) << mails;
    ASSERT_EQ(when_shown.size(), 6u) << mails;
    for (size_t r = 0; r < 6; ++r) {
      // At the time of showing, rows 0 to 2 exist but are still empty; they are filled only after
      // the page is shown.
      EXPECT_EQ(when_shown[r], r >= 3 ? want.RowText(r) : "") << mails << " row " << r;
      EXPECT_EQ(f.app.list.RowText(r), want.RowText(r)) << mails << " row " << r;
    }
  }
}

TEST_F(MailTopicListBuildTest, TopicRowsThatCannotBeHad) {
  Open({}, MailsAndTopicsLog());
  // Three topics need 15 paragraphs. One fewer fails, and with three rows, well within 800, the
  // message is the one for a failed allocation.
  EXPECT_EQ(ExitMessageOf([&] { BuildTopicList(Building(3 * 5 - 1), f.app.list); }),
            "メモリの割り当てに失敗しました");
  // Exactly 15 paragraphs are enough, so the builder returns and the list is marked as stored even
  // though the attempt before it failed.
  EXPECT_EQ(ExitMessageOf([&] { BuildTopicList(Building(3 * 5), f.app.list); }), "(returned)");
  EXPECT_EQ(f.app.list.kind, ListKind::kTopics);
}

}  // namespace
}  // namespace tavi
