#include "views/mail_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "testing/mail_topic_logs.h"
#include "testing/reader_fixture.h"

namespace tavi {
namespace {

using NetSetup = std::function<void(Settings&)>;

class LoadMailTest : public ::testing::Test {
 protected:
  void Open(const NetSetup& setup, std::string_view log) {
    if (setup) setup(f.app.settings);
    f.AddLog("pc0610.log", log);
    f.Scan();
  }
  // Loads mail i and gives its lines.
  std::string Load(long i) {
    f.app.reading.current_mail = i;
    LoadMail(RecordPartsOf(f.app.views));
    return JoinedLines(f.PagerLines());
  }
  // Replaces the text of the log from `from` on (a log rewritten).
  void CutLogAt(const std::string& log, std::string_view from, std::string_view rest = "") {
    f.test.env.AddFile("/log/pc0610.log", log.substr(0, log.find(from)) + std::string(rest));
  }

  ReaderFixture f;
};

TEST_F(LoadMailTest, TextMailOfTheDefaultLayout) {
  Open({}, MailsAndTopicsLog());
  EXPECT_EQ(Load(0),
            "メール 1 of 3\n"
            "Sender : PCS00001 (たろう)\n"
            "Stamp  : 95/06/10 12:34:56\n"
            "To     : PCS00123\n"
            "Title  : はじめまして\n"
            "\n"
            "よろしくお願いします。\n"
            "表示の件です。\n");  // the host's "<s>ave" prompt ends the text
  EXPECT_EQ(f.app.pager.header_lines, 6);
  EXPECT_EQ(f.app.reading.author.id, "PCS00001");
  EXPECT_EQ(f.app.reading.author.handle, "たろう");
  // The last mail ends at the next section of the capture ("MAIN>").
  EXPECT_EQ(Load(2).substr(Load(2).find("\n\n")), "\n\n今日は雨でした。\n");
  // The author follows the mail loaded last, replacing that of the first mail.
  EXPECT_EQ(f.app.reading.author.id, "PCS00003");
}

// A line longer than the screen is two display lines, the second marked as
// going on with the first (what a search joins); no other line is.
TEST_F(LoadMailTest, ALongLineIsCutAndItsSecondPieceMarked) {
  std::string log = MailsAndTopicsLog();
  const std::string line = "よろしくお願いします。";
  log.replace(log.find(line), line.size(), std::string(90, 'x') + line);
  Open({}, log);
  EXPECT_EQ(Load(0).substr(Load(0).find("\n\n")),
            "\n\n" + std::string(80, 'x') + "\n" + std::string(10, 'x') + line + "\n表示の件です。\n");
  for (int i = 0; i < f.app.pager.total_lines; ++i) {
    EXPECT_EQ(f.app.pager.Continues(i), i == 7) << i;
  }
  // Loaded again without the long line, the mark goes with it.
  LoadMailTest::Open({}, MailsAndTopicsLog());
  Load(0);
  EXPECT_FALSE(f.app.pager.Continues(7));
}

TEST_F(LoadMailTest, FileMailEndsWithItsNotice) {
  Open({}, MailsAndTopicsLog());
  std::string lines = Load(1);
  EXPECT_EQ(lines.substr(lines.find("\n\n")),
            "\n\nファイル名 : photo.lzh  (1234 バイト)\nバイナリメールでした\n");
  // The position line, four header lines, the blank line, the file name and the notice make 8.
  EXPECT_EQ(f.app.pager.total_lines, 8);
}

TEST_F(LoadMailTest, KtxascTakesTheSubjectLineUpAsTheFourth) {
  Open([](Settings& s) { s.dialect = &DialectOf(UpSystem::KTXasc); }, AscMailsLog());
  EXPECT_EQ(Load(0),
            "メール 1 of 2\n"
            "From PCS00001 Sat Jun 10 12:34:56 1995\n"
            "From: PCS00001 (たろう)\n"
            "Subject: はじめまして\n"  // the "To:" and "Date:" lines are left out
            "\n"
            "よろしくお願いします。\n");
  EXPECT_EQ(f.app.pager.header_lines, 5);
  EXPECT_EQ(f.app.reading.author.id, "PCS00001");
  EXPECT_EQ(Load(1),
            "メール 2 of 2\n"
            "From PCS00002 Sun Jun 11 08:00:00 1995\n"
            "From: PCS00002 (はなこ)\n"
            "Subject: 写真\n"
            "\n"
            "写真を送ります。\n");
}

TEST_F(LoadMailTest, LongMailIsCutAtTheBuffer) {
  std::string log = logindex::CrLf({"Number : 1", "Sender : PCS00001 (たろう)", "Stamp  : 95/06/10 12:34:56",
                                 "To     : PCS00123", "Title  : long", ""});
  for (int i = 0; i < 30; ++i) log += logindex::CrLf({"line " + std::to_string(i)});
  Open([](Settings& s) { s.viewlinemax = 10; }, log);
  std::string lines = Load(0);
  EXPECT_EQ(f.app.pager.total_lines, 10);
  EXPECT_EQ(lines.substr(lines.find("\n\n")), "\n\nline 0\nline 1\nline 2\n**  out of buffer  **\n");
}

TEST_F(LoadMailTest, TheHeaderRegionIsNoLargerThanTheText) {
  // A mail that ends right after its title line: the sixth line of the
  // fixed region would be a line of the text shown before.
  Open({}, logindex::CrLf({"Number : 1", "Sender : PCS00001 (たろう)", "Stamp  : 95/06/10 12:34:56",
                        "To     : PCS00123", "Title  : short", "MAIN>"}));
  Load(0);
  // The text stops at `MAIN>`, before a blank line, so the region of 6 lines asked for at the
  // title has to shrink to the 5 there are.
  EXPECT_EQ(f.app.pager.total_lines, 5);
  EXPECT_EQ(f.app.pager.header_lines, 5);
}

// Reaches the three checks of the default header in turn: a fifth line with another tag, a log
// that ends after the stamp line, and a section line where the `To` line belongs.
TEST_F(LoadMailTest, BrokenHeadersEndTheProgram) {
  std::string log = MailsAndTopicsLog();
  Open({}, log);
  struct Case {
    const char* name;
    std::string_view from, rest;
  } cases[] = {
      {"no title line", "Title  : はじめまして", "Subject: はじめまして\r\n\r\ntext\r\n"},
      {"log ends in the header", "To     : PCS00123", ""},
      {"the text ends in the header", "To     : PCS00123", "MAIN>\r\n"},
  };
  for (const Case& c : cases) {
    // Each case cuts the full log again, so the cases do not build on one another.
    CutLogAt(log, c.from, c.rest);
    EXPECT_EQ(ExitMessageOf([&] { Load(0); }), "ログが破壊されています") << c.name;
  }
}

TEST_F(LoadMailTest, KtxascWithoutASubjectLineEndsTheProgram) {
  std::string log = AscMailsLog();
  Open([](Settings& s) { s.dialect = &DialectOf(UpSystem::KTXasc); }, log);
  CutLogAt(log, "Subject: 写真");
  EXPECT_EQ(ExitMessageOf([&] { Load(1); }), "ログが破壊されています");
}

// The first block is closed by `end` and becomes one line. The second is still open when the
// host's prompt ends the mail, and gets the line for an incomplete block instead.
TEST_F(LoadMailTest, EncodedBlockIsFoldedAndCutAtTheMailsEnd) {
  std::string head = "Number : 1\r\nSender : PCS00001 (たろう)\r\nStamp  : 95/06/10 12:34:56\r\n"
                     "To     : PCS00123\r\nTitle  : uu\r\n\r\n";
  Open({}, head + logindex::CrLf({"begin 644 a.txt", "M86)C", "end", "after", "begin 644 b.txt",
                               "M86)C", "<s>ave : ", "MAIN>"}));
  std::string lines = Load(0);
  EXPECT_EQ(lines.substr(lines.find("\n\n")),
            "\n\n* uu encode されたファイルがあります *\nafter\n* 不完全な uu があります *\n");
  // The block the mail's end cut short leaves no kind to decode by.
  EXPECT_EQ(f.app.pager.block.kind, EncodedBlockKind::kNone);
}

}  // namespace
}  // namespace tavi
