#include "logindex/article_parser.h"

#include <gtest/gtest.h>

#include "logindex/testing/scan_fixture.h"

namespace tavi::logindex {
namespace {

TEST(NoteHeaderTest, NumberParenthesesAndLastCharacter) {
  struct Case {
    const char* line;
    UpSystem up;
    bool header;
  };
  const Case cases[] = {
      {"Note 12(FOO)", UpSystem::KTXmmm, true},
      {"Note 0(FOO)", UpSystem::KTXmmm, false},
      {"Note 12(FOO) x", UpSystem::KTXmmm, false},
      {"Note 12 FOO", UpSystem::KTXmmm, false},
      {"Note 12(FO)O)", UpSystem::KTXmmm, false},
      {"Note 12)(FOO", UpSystem::KTXmmm, false},
      {"Note  -3(X)", UpSystem::KTXmmm, true},
      {"Note 7(掲示板)", UpSystem::wtmmm, true},
      {" Note 5(X)", UpSystem::KTXmmm, false},
      {" Note 5(X)", UpSystem::KTXasc, true},
      {"Note 5(X)", UpSystem::KTXasc, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNoteHeaderLine(c.line, c.up), c.header) << c.line;
}

class ArticleScanTest : public ScanFixture {};

TEST_F(ArticleScanTest, RecordsCarryBoardNumbersFlagsDateAndOffset) {
  std::string log = CrLf({
      "<FOO>",
      "Note 12(FOO)",
      "[ BASENOTE ] ** Closed ** ** Important **",
      "From : abc01 (Taro)",
      "Date : 95/06/10 12:34:56",
      "body",
      "Note 12(FOO)",
      "[ RESPONSE: 3 ] ** Authorize write only **",
      "From : abc02 (Jiro)",
      "Subject: a reply",
      "by abc02 re:  2 Date : 95/06/11 08:00:00",
      "Note 9(BAR)",
      "[ BASENOTE ]",
      "** 削除されています **",
      "Note 4(BAZ)",
      "[ RESPONSE:1 ]",
      "** 削除されています ** ",
      "Date : 95/06/12 09:10:12",
  });
  AddLog("pc.log", log);
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(index().article_count(), 3u);
  // Boards in order of first appearance; the deleted article's board stays.
  EXPECT_EQ(index().boards(), (std::vector<std::string>{"FOO", "BAR", "BAZ"}));
  struct Want {
    uint8_t board;
    uint16_t note, response;
    uint32_t date;
    uint32_t offset;
    uint16_t flags;
  };
  const Want want[] = {
      {0, 12, 0, 0x1ECA645C, 7, 0xA000},
      {0, 12, 3, Day(1995, 6, 11, 8), static_cast<uint32_t>(log.find("Note 12", 8)), 0x4002},
      {2, 4, 1, 0x1ECC0000 | (9 * 2048 + 10 * 32 + 6), static_cast<uint32_t>(log.find("Note 4")),
       0},
  };
  for (size_t i = 0; i < 3; ++i) {
    const ArticleRecord& r = index().article(i);
    EXPECT_EQ(r.board(), want[i].board) << i;
    EXPECT_EQ(r.log_file(), 0) << i;
    EXPECT_EQ(r.note(), want[i].note) << i;
    EXPECT_EQ(r.response(), want[i].response) << i;
    EXPECT_EQ(r.date(), want[i].date) << i;
    EXPECT_EQ(r.offset(), want[i].offset) << i;
    EXPECT_EQ(r.flags(), want[i].flags) << i;
  }
  EXPECT_EQ(index().subject_style, 1);
  EXPECT_EQ(index().header_style, 0);
  EXPECT_EQ(settings().newestseq, index().article(2).date());
  EXPECT_EQ(settings().lastlogin, 0u);
  // Every parsed article draws a mark, the deleted one too.
  EXPECT_EQ(display.With("mark:").size(), 4u);
}

TEST_F(ArticleScanTest, KTXzmmFindsTheFirstDateByItsFallbackThenReadsResponseTo) {
  settings().upsystem = UpSystem::KTXzmm;
  AddLog("pc.log", CrLf({
                       "Note 3(ZMM)",
                       "[ BASENOTE ]",
                       "From: abc01",
                       "Lines: 4  Date: 1995-06-10 12:34:56",
                       "Note 3(ZMM)",
                       "[ RESPONSE: 1 ]",
                       "From: abc02",
                       "Lines: 2  Date: 1995-06-10 13:00:00",
                       "Response-To: 0",
                       "Note 3(ZMM)",
                       "[ RESPONSE: 2 ]",
                       "From: abc03",
                       "Lines: 2  Date: 1995-06-10 14:00:00",
                       "Response-To: 1",
                       "Note 3(ZMM)",
                       "[ RESPONSE: 3 ]",
                       "From: abc03",
                       "Lines: 2  Date: 1995-06-10 15:00:00",
                       "Note 3(ZMM)",
                       "[ BASENOTE ]",
                   }));
  // The last response has no Response-To line: the next header line is
  // consumed in its place, so the base note after it is never seen.
  ASSERT_EQ(Scan(), "");
  ASSERT_EQ(index().article_count(), 4u);
  EXPECT_EQ(index().header_style, 1);
  EXPECT_EQ(index().article(1).flags(), 0);
  EXPECT_EQ(index().article(2).flags(), 1);
  EXPECT_EQ(index().article(3).date(), Day(1995, 6, 10, 15));
}

TEST_F(ArticleScanTest, NewestDateBookkeepingAcrossScans) {
  settings().incremental = true;
  auto note = [](int n, const char* date) {
    return CrLf({"Note " + std::to_string(n) + "(FOO)", "[ BASENOTE ]", "From : x",
                 std::string("Date : ") + date});
  };
  AddLog("pc.log", note(1, "95/06/10 10:00:00") + note(2, "95/06/11 10:00:00"), Day(1995, 6, 11));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(settings().newestseq, Day(1995, 6, 11, 10));
  EXPECT_EQ(settings().lastlogin, 0u);
  // The next connection brings two newer notes and an older one.
  AppendLog("pc.log", note(3, "95/06/12 10:00:00") + note(4, "95/06/09 10:00:00") +
                          note(5, "95/06/13 10:00:00"),
            Day(1995, 6, 13));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(settings().newestseq, Day(1995, 6, 13, 10));
  EXPECT_EQ(settings().lastlogin, Day(1995, 6, 11, 10));
  EXPECT_EQ(settings().historyseq, 0u);
  EXPECT_EQ(index().NewArticleCount(), 2u);  // notes 3 and 5
  // A scan that brings nothing newer keeps the dates.
  AppendLog("pc.log", note(6, "95/06/01 10:00:00"), Day(1995, 6, 14));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(settings().lastlogin, Day(1995, 6, 11, 10));
  AppendLog("pc.log", note(7, "95/06/20 10:00:00"), Day(1995, 6, 20));
  ASSERT_EQ(Scan(), "");
  EXPECT_EQ(settings().historyseq, Day(1995, 6, 11, 10));
  EXPECT_EQ(settings().lastlogin, Day(1995, 6, 13, 10));
  EXPECT_EQ(settings().newestseq, Day(1995, 6, 20, 10));
}

TEST_F(ArticleScanTest, GrammarErrorsNameTheLogAndLine) {
  struct Case {
    std::string log;
    const char* message;
  };
  const Case cases[] = {
      {CrLf({"text", "Note 12(FOO)", "[ BASE NOTE ]"}), "pc.log(3) : 不正な記述が有りました\n"},
      {CrLf({"Note 65536(FOO)", "[ BASENOTE ]"}), "pc.log(1) : ノート番号が大きすぎます\n"},
      {CrLf({"Note 9999999999(FOO)", "[ BASENOTE ]"}), "pc.log(1) : ノート番号が大きすぎます\n"},
      {CrLf({"Note 1(FOO)", "[ BASENOTE ]", "From : x", "Dated 95/06/10 12:00:00"}),
       "pc.log(4) : 不正なタイムスタンプです\n"},
      {CrLf({"Note 1(FOO)", "[ BASENOTE ]", "From : x", "Date: 95/06/10 12:00:00"}),
       "pc.log(4) : 不正なタイムスタンプです\n"},
      {CrLf({"Note 1(FOO)", "[ BASENOTE ]", "From : x", "Date : 95/13/10 12:00:00"}),
       "pc.log(4) : ログの日付が変です.\n"},
      {CrLf({"Note 1(FOO)", "[ BASENOTE ]", "From : x"}), "pc.log(3) : ログが途中で切れています\n"},
      {CrLf({"", "", "Note 1(FOO)", "[ BASENOTE ]", "Subject: s"}),
       "pc.log(5) : ログが途中で切れています\n"},
  };
  for (const Case& c : cases) {
    AddLog("pc.log", c.log);
    EXPECT_EQ(Scan(), c.message) << c.log;
    EXPECT_FALSE(env.FileContent(IndexPath())) << "a failed scan wrote the index";
  }
}

TEST_F(ArticleScanTest, TheFullArticleTableStopsTheScan) {
  settings().logmax = 2;
  std::string log;
  for (int n = 1; n <= 3; ++n) {
    log += CrLf({"Note " + std::to_string(n) + "(FOO)", "[ BASENOTE ]", "From : x",
                 "Date : 95/06/10 12:00:00"});
  }
  AddLog("pc.log", log);
  EXPECT_EQ(Scan(), "そろそろログの整理をして下さい");
}

}  // namespace
}  // namespace tavi::logindex
