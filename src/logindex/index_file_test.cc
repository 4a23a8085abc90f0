#include "logindex/index_file.h"

#include <gtest/gtest.h>

#include "logindex/testing/scan_fixture.h"

namespace tavi::logindex {
namespace {

std::string U16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string U32(uint32_t v) { return U16(static_cast<uint16_t>(v)) + U16(static_cast<uint16_t>(v >> 16)); }
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

const std::string kHeader = "T\x82\x60Vi index formula-3\r\n";
const std::string kTrailer = "\r\nend of index\r\n";

class IndexFileTest : public ScanFixture {};

TEST_F(IndexFileTest, TheEmptyIndexIsSixtyOneBytes) {
  env.AddFile("/log/pc.bak", "not a log");
  ASSERT_EQ(Scan(), "");
  EXPECT_FALSE(env.FileContent(IndexPath())) << "nothing changed, nothing written";
  // A log that goes away changes the index, which is then written empty.
  AddLog("pc.log", "text\r\n");
  ASSERT_EQ(Scan(), "");
  env.Remove("/log/pc.log");
  ASSERT_EQ(Scan(), "");
  ASSERT_TRUE(env.FileContent(IndexPath()));
  std::string expected = kHeader + U32(0) + U32(0) + U32(0) + Bytes({0, 0}) + U16(0) + U16(0) +
                         U16(0) + Bytes({0, 0}) + kTrailer;
  ASSERT_EQ(expected.size(), 61u);
  EXPECT_EQ(*env.FileContent(IndexPath()), expected);
}

TEST_F(IndexFileTest, EveryFieldStandsWhereTheFormatPutsIt) {
  std::string log = CrLf({
      "<FOO>",
      "Note 258(FOO)",
      "[ RESPONSE: 3 ] ** Closed **",
      "From : x",
      "Subject: s",
      "by abc02 re:  2 Date : 95/06/10 12:34:56",
      "Number : 300",
      "Sender : y",
      "Stamp  : 95/06/11 00:00:00",
      "Number : 513",
      "Subject: news",
      "",
      "Stamp  : 95/06/12 00:00:02",
  });
  uint32_t stamp = Day(1995, 6, 12, 9);
  AddLog("pc0612.log", log, stamp);
  ASSERT_EQ(Scan(), "");
  uint32_t date = 0x1ECA645C;
  std::string expected =
      kHeader + U32(0) + U32(date) + U32(0) +                              // dates
      Bytes({1}) + U32(stamp) + U32(static_cast<uint32_t>(log.size())) +  // log file table
      U32(13) + Bytes({10}) + "pc0612.log" +                              //
      Bytes({1, 3}) + "FOO" +                                             // board table
      U16(1) + Bytes({0, 0}) + U16(258) + U16(3) + U32(date) +            // article
      U32(static_cast<uint32_t>(log.find("Note"))) + U16(0x2002) +        //
      U16(1) + Bytes({0, 0, 0, 0}) + U32(Day(1995, 6, 11)) +              // mail
      U32(static_cast<uint32_t>(log.find("Number : 300"))) + U32(0) +     //
      U16(1) + Bytes({0, 0}) + U16(513) + U32(Day(1995, 6, 12) | 1) +     // topic
      U32(static_cast<uint32_t>(log.find("Number : 513"))) + U32(0) +     //
      Bytes({1, 0}) + kTrailer;
  EXPECT_EQ(*env.FileContent(IndexPath()), expected);
}

TEST_F(IndexFileTest, TheNextRunLoadsWhatThisOneSaved) {
  AddLog("pc0610.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00",
                             "Number : 1", "Sender : y", "Stamp  : 95/06/10 12:00:00"}),
         Day(1995, 6, 10));
  ASSERT_EQ(Scan(), "");
  std::string saved = *env.FileContent(IndexPath());
  settings().newestseq = settings().lastlogin = 0;
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(env.OpenCount("/log/pc0610.log"), 1);
  // Written under a temporary name, loaded once by the second run.
  EXPECT_EQ(env.OpenCount(IndexPath()), 1);
  EXPECT_EQ(index().article_count(), 1u);
  EXPECT_EQ(index().mail_count(), 1u);
  EXPECT_EQ(index().boards(), std::vector<std::string>{"FOO"});
  EXPECT_EQ(settings().newestseq, Day(1995, 6, 10, 12));
  EXPECT_EQ(index().log_files()[0].lines, 7u);
  EXPECT_EQ(*env.FileContent(IndexPath()), saved);
  EXPECT_EQ(display.With("frame:"), (std::vector<std::string>{"frame:", "frame:"}));
}

TEST_F(IndexFileTest, AnOlderVersionIsRebuiltAndKeepsItsDates) {
  AddLog("pc.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00"}));
  std::string old = "T\x82\x60Vi index formula-2\r\n" + U32(Day(1995, 6, 1)) +
                    U32(Day(1995, 6, 2)) + U32(Day(1995, 5, 1)) + "whatever followed";
  env.AddFile(IndexPath(), old);
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(display.With("frame:")[1], "frame:目次ファイルバージョンアップ");
  EXPECT_EQ(index().article_count(), 1u);
  std::string now = *env.FileContent(IndexPath());
  EXPECT_EQ(now[20], '3');
  // The article is newer than the old newestseq: the dates move on from it.
  EXPECT_EQ(now.substr(23, 12), U32(Day(1995, 6, 2)) + U32(Day(1995, 6, 10, 12)) + U32(Day(1995, 6, 1)));
}

TEST_F(IndexFileTest, DamagedOrForeignFilesAreFatalAndNotRewritten) {
  AddLog("pc.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00",
                         "Number : 1", "Sender : y", "Stamp  : 95/06/10 12:00:00", "Number : 2",
                         "Subject: t", "", "Stamp  : 95/06/10 12:00:00"}));
  ASSERT_EQ(Scan(), "");
  const std::string good = *env.FileContent(IndexPath());
  auto with = [&](size_t at, std::string_view bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  size_t articles = good.find("FOO") + 3;  // the article count
  struct Case {
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {with(good.size() - 5, "INDEX"), "目次ファイルが破壊されています"},
      {good.substr(0, good.size() - 1), "読み込みに失敗しました"},
      {with(articles + 2 + 1, "\x05"), "目次ファイルが破壊されています"},  // log file 5
      {with(articles + 2, "\x07"), "目次ファイルが破壊されています"},      // board 7
      {with(0, "X"), "目次ファイルが違います"},
      {good.substr(0, 10), "読み込みに失敗しました"},
      {good.substr(0, articles + 10), "読み込みに失敗しました"},
  };
  // Make the log look changed, so a successful load would rewrite the index.
  AddLog("pc.log", *env.FileContent("/log/pc.log"), Day(1996, 1, 1));
  for (const Case& c : cases) {
    env.AddFile(IndexPath(), c.file);
    EXPECT_EQ(Scan(), c.message);
    EXPECT_EQ(*env.FileContent(IndexPath()), c.file);
  }
  env.AddFile(IndexPath(), good);
  settings().logmax = 0;
  EXPECT_EQ(Scan(), "logmax を大きくして下さい");
  settings().logmax = 10;
  settings().mailmax = 0;
  EXPECT_EQ(Scan(), "mailmax を大きくして下さい");
  settings().mailmax = 10;
  settings().topicmax = 0;
  EXPECT_EQ(Scan(), "topicmax を大きくして下さい");
}

TEST_F(IndexFileTest, AWriteThatFailsAnywhereLeavesTheOldIndexWhole) {
  AddLog("pc0610.log", CrLf({"Note 1(FOO)", "[ BASENOTE ]", "x", "Date : 95/06/10 12:00:00"}),
         Day(1995, 6, 10));
  ASSERT_EQ(Scan(), "");
  const std::string old = *env.FileContent(IndexPath());
  AddLog("pc0611.log", CrLf({"Note 2(BAR)", "[ BASENOTE ]", "x", "Date : 95/06/11 12:00:00"}),
         Day(1995, 6, 11));
  // Every byte at which the disk could fill up (or the process die).
  uint64_t budget = 0;
  for (;; ++budget) {
    env.FailWritesAfter(budget);
    std::string message = Scan();
    env.FailWritesAfter(std::nullopt);
    if (message.empty()) break;
    EXPECT_EQ(message, "書き込みに失敗しました") << budget;
    EXPECT_EQ(*env.FileContent(IndexPath()), old) << budget;
    EXPECT_FALSE(env.FileContent(IndexPath() + "~")) << budget;
  }
  // The first budget that lets the write through is the whole new index.
  EXPECT_EQ(budget, env.FileContent(IndexPath())->size());
  EXPECT_GT(budget, old.size());
  // A temporary file left by a killed run is simply written over.
  env.AddFile(IndexPath() + "~", old.substr(0, 30));
  AddLog("pc0611.log", CrLf({"Note 3(BAR)", "[ BASENOTE ]", "x", "Date : 95/06/11 12:00:00"}),
         Day(1995, 6, 12));
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(index().article_count(), 2u);
}

}  // namespace
}  // namespace tavi::logindex
