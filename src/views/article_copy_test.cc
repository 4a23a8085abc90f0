#include "views/article_copy.h"

#include <gtest/gtest.h>

#include "record/article_log.h"
#include "testing/reader_fixture.h"

namespace tavi {
namespace {

// The three articles of note 12: the base note, response 1 with a
// subject line and a "Res:" prompt after its text, response 2 at the very
// end of the log.
std::string NoteLog() {
  LogArticle base;
  base.body = {"本文の一行目", "\t二行目", "<GENERAL>", ""};
  std::string response = logindex::CrLf({"Note 12(GENERAL)", "[ RESPONSE: 1 ]", "Title: はじめまして",
                                    "Subject: ご挨拶", "Bytes: 100  Date : 95/06/10 13:00:00  Author: PCS00002 (はなこ)",
                                    "", "返信です", "Res: 1 Bas: 12 >"});
  LogArticle last = LogArticle::Of(12, 2);
  last.body = {"最後の発言", "終わりの行"};
  return base.Text() + response + last.Text();
}

class ArticleCopyTest : public ::testing::Test {
 protected:
  ArticleCopyTest() {
    f.AddLog("pc001.log", NoteLog());
    f.Open();
  }
  // The author is the one of the article last shown.
  void Show(size_t article) {
    f.app.reading.author = ParseAuthorLine(article == 0 ? "Author: PCS00001 (たろう)"
                                                        : "Author: PCS00002 (はなこ)");
  }
  std::string Copy(size_t article, ArticleCopy copy) {
    return ArticleCopyText(f.app.views, article, copy);
  }

  ReaderFixture f;
};

TEST_F(ArticleCopyTest, APlainCopyIsTheHeaderAndTheTextUpToTheEnd) {
  EXPECT_EQ(Copy(0, {}),
            "Note 12(GENERAL)\n[ BASENOTE ]\nTitle: はじめまして\n"
            "Bytes: 100  Date : 95/06/10 12:34:56  Author: PCS00001 (たろう)\n\n"
            "本文の一行目\n\t二行目\n");
  // The host's "Res:" prompt ends the copy.
  EXPECT_EQ(Copy(1, {}).substr(Copy(1, {}).find("Author")),
            "Author: PCS00002 (はなこ)\n\n返信です\n");
  // The last line of the log is text like any other.
  std::string last = Copy(2, {});
  EXPECT_EQ(last.substr(last.find("たろう)\n")), "たろう)\n\n最後の発言\n終わりの行\n");
}

TEST_F(ArticleCopyTest, AQuotationHasItsTemplatesAndPrefixedLines) {
  Show(1);
  ArticleCopy quotation{"> ", CopyKind::kQuotation};
  EXPECT_EQ(Copy(1, quotation),
            "- from PCS00002 (はなこ) in <GENERAL> note 12 res 1 -\n"
            "> Note 12(GENERAL)\n> [ RESPONSE: 1 ]\n> Title: はじめまして\n> Subject: ご挨拶\n"
            "> Bytes: 100  Date : 95/06/10 13:00:00  Author: PCS00002 (はなこ)\n> \n> 返信です\n"
            "written at 9:05:07 '2001 3/5\n");
  f.app.settings.subtitle1 = "(nl)#(res) (year2)/(min)";
  f.app.settings.subtitle3 = "--";
  std::string reply = Copy(1, {"", CopyKind::kReply});
  EXPECT_TRUE(reply.starts_with("\n#1 1/05\nNote 12(GENERAL)\n")) << reply;
  EXPECT_TRUE(reply.ends_with("返信です\nwritten at 9:05:07 '2001 3/5\n--\n")) << reply;
}

TEST_F(ArticleCopyTest, NotitleKeepsOnlyTheSubjectOfTheHeader) {
  Show(1);
  f.app.settings.notitle = true;
  f.app.settings.subtitle0 = "";
  f.app.settings.subtitle2 = "";
  EXPECT_EQ(Copy(1, {"> ", CopyKind::kQuotation}), "> Subject: ご挨拶\n> 返信です\n");
  EXPECT_EQ(Copy(0, {"> ", CopyKind::kQuotation}), "> 本文の一行目\n> \t二行目\n");
  // A plain copy keeps everything.
  EXPECT_TRUE(Copy(1, {}).starts_with("Note 12(GENERAL)\n"));
}

TEST_F(ArticleCopyTest, KTXascHasNoHostPromptToStopAt) {
  ReaderFixture g;
  g.app.settings.dialect = &DialectOf(UpSystem::KTXasc);
  g.AddLog("pc001.log", logindex::CrLf({" Note 12(GENERAL)", "[ BASENOTE ]", "From : PCS00001 (たろう)",
                                  "Subject: 件名", "Comment: new    Date : 95/06/10 12:34:56",
                                  "Bytes 10", "Res: 3 と書いた", "本文", "NOTES>>"}));
  g.Open();
  // The line after the "Bytes" line is an empty line in the copy, and the
  // log's own next line is the first of the text.
  std::string copy = ArticleCopyText(g.app.views, 0, {});
  EXPECT_EQ(copy.substr(copy.find("Bytes 10")), "Bytes 10\n\nRes: 3 と書いた\n本文\n");
}

TEST_F(ArticleCopyTest, SaveAppendsWithCrLfAndAQuotationSaysSo) {
  f.env().AddFile("/log/pcquot.txt", "old\r\n");
  f.terminal->AddChar(' ');  // the notice's key
  Show(0);
  CopyArticle(f.app.views, 0, "/log/pcquot.txt", {"> ", CopyKind::kQuotation}, "at");
  EXPECT_EQ(f.Text(0, 11, 80).find(Utf8(u8"引用ファイルに書き込みました")) != std::string::npos, true);
  std::string quot = f.File("/log/pcquot.txt");
  EXPECT_TRUE(quot.starts_with("old\r\n- from PCS00001 (たろう) in <GENERAL> note 12 res 0 -\r\n"))
      << quot;
  EXPECT_TRUE(quot.ends_with("> \t二行目\r\nwritten at 9:05:07 '2001 3/5\r\n")) << quot;
  // The reading mark is gone again.
  EXPECT_EQ(f.Text(70, 24, 10), std::string(10, ' '));
}

TEST_F(ArticleCopyTest, AReplyAsksFirstWithIncludecheck) {
  f.app.settings.includecheck = true;
  f.terminal->AddChar('n');
  CopyArticle(f.app.views, 0, "/tmp/tavi.tmp", {"> ", CopyKind::kReply}, "wt");
  EXPECT_EQ(f.File("/tmp/tavi.tmp"), "(none)");
  EXPECT_NE(f.Row(11).find(Utf8(u8"引用しますか？")), std::string::npos);
  f.terminal->AddChar('y');
  CopyArticle(f.app.views, 0, "/tmp/tavi.tmp", {"> ", CopyKind::kReply}, "wt");
  EXPECT_TRUE(f.File("/tmp/tavi.tmp").starts_with("- from ")) << f.File("/tmp/tavi.tmp");
  // A quotation-file entry is not asked for.
  f.terminal->AddChar(' ');
  CopyArticle(f.app.views, 0, "/log/pcquot.txt", {"> ", CopyKind::kQuotation}, "at");
  EXPECT_NE(f.File("/log/pcquot.txt"), "(none)");
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

TEST_F(ArticleCopyTest, AFailedCopyLeavesTheFileAsItWas) {
  f.env().AddFile("/log/pcmemo.txt", "kept\r\n");
  // A log cut since the scan: the copy stops before the file is touched.
  std::string log = *f.env().FileContent("/log/pc001.log");
  f.AddLog("pc001.log", log.substr(0, log.find("Title: ")));
  EXPECT_EQ(ExitMessageOf([&] {
              CopyArticle(f.app.views, 0, "/log/pcmemo.txt", {}, "at");
            }),
            kLogRewritten);
  EXPECT_EQ(f.File("/log/pcmemo.txt"), "kept\r\n");
  // A disk that fills up during the write.
  f.AddLog("pc001.log", log);
  f.env().FailWritesAfter(10);
  EXPECT_EQ(ExitMessageOf([&] {
              CopyArticle(f.app.views, 0, "/log/pcmemo.txt", {}, "at");
            }),
            "/log/pcmemo.txt の書き込みに失敗しました");
  f.env().FailWritesAfter(std::nullopt);
  EXPECT_EQ(f.File("/log/pcmemo.txt"), "kept\r\n");
}

}  // namespace
}  // namespace tavi
