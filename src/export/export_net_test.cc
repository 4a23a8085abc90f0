#include "export/export_net.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/article_loader.h"
#include "record/mail_topic_log.h"
#include "testing/exit_message.h"
#include "testing/mail_topic_logs.h"
#include "testing/net_fixture.h"
#include "testing/utf8_literal.h"

namespace tavi {
namespace {

struct ExportTest : NetFixture {
  ExportTest() { test.env.AddDirectory("/out"); }

  // A fatal exit inside ExportNet gives its message instead of "(returned)", so the test fails
  // with the reason and the counts stay 0.
  ExportCounts Export() {
    ExportCounts counts;
    std::string message = ExitMessageOf([&] { counts = ExportNet(app.views, "/out"); });
    EXPECT_EQ(message, "(returned)");
    return counts;
  }
  // "(none)" marks a missing file; an existing file without messages gives "", and the tests rely
  // on the difference.
  std::string Out(std::string_view name) {
    return test.env.FileContent("/out/" + std::string(name)).value_or("(none)");
  }
  // The names in /out/, hidden ones included.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& e : test.env.ListDirectory("/out")) names.push_back(e.name);
    return names;
  }
};

TestArticle Article(std::string board, int note, int response, std::vector<std::string> body) {
  TestArticle a;
  a.board = std::move(board);
  a.note = note;
  a.response = response;
  a.body = std::move(body);
  return a;
}

// Every message of a note, whole: the fields, and the text as the reader
// shows it (the kind line with the note's response count), the lines that
// could start a message quoted.
TEST(ExportNetTest, ANoteAsMessagesThreadedUnderItsBaseNote) {
  ExportTest t;
  TestArticle base = Article("GENERAL", 12, 0, {"本文です。", "From here on", ">From there"});
  base.title = "Hello";
  base.id = "PCS00001";
  base.handle = "Taro";
  TestArticle response = Article("GENERAL", 12, 1, {"返事です。"});
  response.title = "Hello";
  response.id = "PCS00002";
  response.handle = "Ken (K)";
  response.day = 11;
  t.AddArticles("pc0610.log", {base, response});
  t.Scan();
  ExportCounts counts = t.Export();
  EXPECT_EQ(counts.articles, 2u);
  EXPECT_EQ(counts.mails, 0u);
  EXPECT_EQ(counts.topics, 0u);
  EXPECT_EQ(counts.files, 3u);
  EXPECT_EQ(counts.replaced, 0u);

  const size_t first = std::string("Type [?] for help.\r\n<GENERAL>\r\n").size();
  const size_t second = first + ArticleText(base).size();
  const std::string mime =
      "MIME-Version: 1.0\n"
      "Content-Type: text/plain; charset=UTF-8\n"
      "Content-Transfer-Encoding: 8bit\n"
      "\n";
  EXPECT_EQ(t.Out("pc-board-GENERAL.mbox"),
            "From PCS00001@pc Sat Jun 10 12:00:00 1995\n"
            "From: Taro <PCS00001@pc>\n"
            "Date: Sat, 10 Jun 1995 12:00:00 +0900\n"
            "Subject: Hello\n"
            "Message-ID: <pc.GENERAL.12.0@tavi>\n"
            "X-Tavi-Net: pc\n"
            "X-Tavi-Log: pc0610.log\n"
            "X-Tavi-Offset: " + std::to_string(first) + "\n"
            "X-Tavi-Board: GENERAL\n"
            "X-Tavi-Note: 12\n"
            "X-Tavi-Response: 0\n" +
                mime +
                "Note 12(GENERAL)\n"
                "[ BASENOTE with   1Res ]\n"
                "Title: Hello\n"
                "Bytes: 100  Author: PCS00001 (Taro)  Date : 95/06/10 12:00:00\n"
                "\n" +
                Utf8(u8"本文です。\n") +
                ">From here on\n"
                ">>From there\n"
                "\n"
                "\n"
                "From PCS00002@pc Sun Jun 11 12:00:00 1995\n"
                "From: \"Ken (K)\" <PCS00002@pc>\n"
                "Date: Sun, 11 Jun 1995 12:00:00 +0900\n"
                "Subject: Re: Hello\n"
                "Message-ID: <pc.GENERAL.12.1@tavi>\n"
                "In-Reply-To: <pc.GENERAL.12.0@tavi>\n"
                "References: <pc.GENERAL.12.0@tavi>\n"
                "X-Tavi-Net: pc\n"
                "X-Tavi-Log: pc0610.log\n"
                "X-Tavi-Offset: " +
                std::to_string(second) +
                "\n"
                "X-Tavi-Board: GENERAL\n"
                "X-Tavi-Note: 12\n"
                "X-Tavi-Response: 1\n" +
                mime +
                "Note 12(GENERAL)\n"
                "[ RESPONSE:   1 of   1 ]\n"
                "Title: Hello\n"
                "Bytes: 100  Author: PCS00002 (Ken (K))  Date : 95/06/11 12:00:00\n"
                "\n" +
                Utf8(u8"返事です。\n") +
                "\n"
                "\n");
  EXPECT_EQ(t.Out("pc-mail.mbox"), "");
  EXPECT_EQ(t.Out("pc-topic.mbox"), "");
  EXPECT_EQ(t.Names(), (std::vector<std::string>{"pc-board-GENERAL.mbox",
                                                 "pc-mail.mbox", "pc-topic.mbox"}));
}

// Subjects, and the threads of a note whose base note was never captured.
TEST(ExportNetTest, SubjectsAndThreadsOfEveryKindOfArticle) {
  ExportTest t;
  std::vector<TestArticle> articles;
  struct Case {
    int note, response;
    std::string title, subject;  // the captured "Subject: " line, when set
    std::string field;
  };
  const Case cases[] = {
      {1, 0, "ROM", "", "Subject: ROM\n"},
      {1, 1, "ROM", "", "Subject: Re: ROM\n"},
      // A title that answers already is not answered twice.
      {1, 2, "Re: ROM", "", "Subject: Re: ROM\n"},
      {1, 3, "re:ROM", "", "Subject: re:ROM\n"},
      // A captured subject is the subject as it stands.
      {2, 0, "ROM", "New ROM", "Subject: New ROM\n"},
      {2, 1, "ROM", "Re: New ROM", "Subject: Re: New ROM\n"},
      // Only responses of note 3 were read: they still thread under it.
      {3, 4, "", "", "Subject: Re: \n"},
      {3, 5, "日記", "", "Subject: =?UTF-8?B?UmU6IOaXpeiomA==?=\n"},
  };
  for (const Case& c : cases) {
    TestArticle a = Article("FOO", c.note, c.response, {"x"});
    a.title = c.title;
    a.subject = c.subject;
    articles.push_back(a);
  }
  t.AddArticles("pc0610.log", articles);
  t.Scan();
  t.Export();
  std::string box = t.Out("pc-board-FOO.mbox");
  size_t at = 0;
  // Finds each message by its id, searching on from the one before, which also proves the order of
  // the messages.
  for (const Case& c : cases) {
    std::string id = "Message-ID: <pc.FOO." + std::to_string(c.note) + "." + std::to_string(c.response) + "@tavi>\n";
    size_t message = box.find(id, at);
    ASSERT_NE(message, std::string::npos) << id;
    // Goes back to the message's own From header. A subject found between it and the Message-ID
    // belongs to this message; one found later would belong to another, which the comparison with
    // message rules out.
    size_t start = box.rfind("From: ", message);
    EXPECT_NE(box.find(c.field, start), std::string::npos) << id;
    EXPECT_LT(box.find(c.field, start), message) << id;
    std::string root = "<pc.FOO." + std::to_string(c.note) + ".0@tavi>";
    // The reply fields must begin right where the id line ends. For a base note the search may run
    // on to the fields of a later response, but that position differs, so the equality is false as
    // expected.
    size_t reply = box.find("In-Reply-To: " + root + "\nReferences: " + root + "\n", message);
    EXPECT_EQ(reply == message + id.size(), c.response != 0) << id;
    at = message;
  }
}

// What the reader folds or cuts short is written whole: encoded blocks as
// their lines (whatever `presscode` says), an article longer than the
// pager's buffer to its last line. Bytes that are no characters become
// U+FFFD and are counted. The screen is left alone.
TEST(ExportNetTest, TextsAreWholeWhateverTheReaderWouldFoldOrCut) {
  ExportTest t;
  // States the conditions the case depends on: the setting for encoded blocks is on, and the line
  // limit is far below the 1500 lines written next.
  ASSERT_TRUE(t.app.settings.presscode);
  ASSERT_EQ(t.app.settings.viewlinemax, 100);
  std::vector<std::string> lines;
  for (int i = 1; i <= 1500; ++i) lines.push_back("line " + std::to_string(i));
  // In article 3 the byte 85h with 40h is no character: 85h is replaced and 40h stays as "@". The
  // lone FDh is the second replacement, while 8740h and 8790h convert to ① and ≒. The literal is
  // split before "b" because \x40b would be read as one longer escape.
  t.AddArticles("pc0610.log",
                {Article("FOO", 1, 0, {"begin 644 a.txt", "M86)C", "end", "after"}),
                 Article("FOO", 2, 0, lines),
                 Article("FOO", 3, 0, {"a\x85\x40" "b", "\xFD", "\x87\x40\x87\x90"})});
  t.Scan();
  // A value set beforehand shows afterwards that the export left the reading state as it was; an
  // untouched starting value could hide a reset.
  t.app.reading.current_article = 1;
  ExportCounts counts = t.Export();
  EXPECT_EQ(counts.replaced, 2u);
  std::string box = t.Out("pc-board-FOO.mbox");
  EXPECT_NE(box.find("\n\nbegin 644 a.txt\nM86)C\nend\nafter\n\n"), std::string::npos);
  EXPECT_EQ(box.find("uu encode"), std::string::npos);
  EXPECT_NE(box.find("\nline 1\nline 2\n"), std::string::npos);
  // The last line is followed, after blank lines, by the next message, so nothing was put in place
  // of cut lines.
  EXPECT_NE(box.find("\nline 1499\nline 1500\n\n\nFrom "), std::string::npos);
  EXPECT_EQ(box.find("out of buffer"), std::string::npos);
  EXPECT_NE(box.find("\na\xEF\xBF\xBD@b\n\xEF\xBF\xBD\n" + Utf8(u8"①≒") + "\n"), std::string::npos);
  EXPECT_EQ(t.app.reading.current_article, 1);
  EXPECT_EQ(t.app.reading.author.id, "");
  for (int row = 0; row < 25; ++row) {
    EXPECT_EQ(t.Row(row).find(Utf8(u8"読み込み中")), std::string::npos) << row;
  }
}

TEST(ExportNetTest, AnyBoardNameGivesAFileNameAndMessageIds) {
  ExportTest t;
  t.AddArticles("pc0610.log", {Article("A/B", 1, 0, {"x"}), Article("50%", 2, 0, {"x"}),
                               Article("SF.FAN", 3, 0, {"x"}), Article("日本", 4, 0, {"x"})});
  t.Scan();
  ExportCounts counts = t.Export();
  EXPECT_EQ(counts.files, 6u);
  EXPECT_EQ(t.Names(), (std::vector<std::string>{"pc-board-50%25.mbox",
                                                 "pc-board-A%2FB.mbox", "pc-board-SF.FAN.mbox",
                                                 "pc-board-日本.mbox", "pc-mail.mbox",
                                                 "pc-topic.mbox"}));
  EXPECT_NE(t.Out("pc-board-A%2FB.mbox").find("Message-ID: <pc.A/B.1.0@tavi>\n"), std::string::npos);
  EXPECT_NE(t.Out("pc-board-50%25.mbox").find("Message-ID: <pc.50%25.2.0@tavi>\n"), std::string::npos);
  EXPECT_NE(t.Out("pc-board-SF.FAN.mbox").find("Message-ID: <pc.SF.FAN.3.0@tavi>\n"), std::string::npos);
  std::string japanese = t.Out("pc-board-日本.mbox");
  EXPECT_NE(japanese.find("Message-ID: <pc.%93%FA%96{.4.0@tavi>\n"), std::string::npos);
  EXPECT_NE(japanese.find("X-Tavi-Board: =?UTF-8?B?5pel5pys?=\n"), std::string::npos);
  EXPECT_NE(japanese.find(Utf8(u8"\nNote 4(日本)\n")), std::string::npos);
}

// A board name too long for a file name is cut at a character and told
// apart from others that begin alike by a digest of the whole name; the
// temporary beside it fits as well.
TEST(ExportNetTest, LongBoardNamesAreCutToFitTheFileSystem) {
  ExportTest t;
  const std::string ascii(240, 'B');
  std::string japanese;
  for (int i = 0; i < 120; ++i) japanese += "日";
  t.AddArticles("pc0610.log", {Article(ascii + "1", 1, 0, {"one"}), Article(ascii + "2", 2, 0, {"two"}),
                               Article(japanese, 3, 0, {"three"})});
  t.Scan();
  ExportCounts counts = t.Export();
  EXPECT_EQ(counts.files, 5u);
  std::vector<std::string> boards;
  for (const std::string& name : t.Names()) {
    if (name.starts_with("pc-board-")) boards.push_back(name);
  }
  ASSERT_EQ(boards.size(), 3u);
  for (const std::string& name : boards) {
    EXPECT_LE(LongestLocaleLength(name) + 8, kLongestFileName) << name;
    EXPECT_TRUE(name.ends_with(".mbox")) << name;
    EXPECT_EQ(name[name.size() - 14], '~') << name;
  }
  EXPECT_TRUE(boards[0].starts_with("pc-board-" + ascii.substr(0, 200)));
  EXPECT_NE(t.Out(boards[0]).find("\none\n"), std::string::npos);
  EXPECT_NE(t.Out(boards[1]).find("\ntwo\n"), std::string::npos);
  // Whole characters only, three bytes each at the most.
  EXPECT_EQ(boards[2].size(), std::string("pc-board-").size() + 2 * 74 + 14);
  EXPECT_NE(t.Out(boards[2]).find("\nthree\n"), std::string::npos);
  // Names that fit are as they were.
  EXPECT_EQ(BoardFileName("pc", std::string(233, 'C')), "pc-board-" + std::string(233, 'C') + ".mbox");
  EXPECT_NE(BoardFileName("pc", std::string(234, 'C')), "pc-board-" + std::string(234, 'C') + ".mbox");
}

// An article whose header does not end where the reader needs it (a title
// over more display lines than a header may have) ends the reader; the
// export writes it as captured, names it and goes on.
TEST(ExportNetTest, AnArticleTheReaderRefusesIsWrittenAsCaptured) {
  ExportTest t;
  TestArticle odd = Article("FOO", 1, 0, {"odd body"});
  odd.title = "spread ";
  for (int i = 1; i <= 90; ++i) odd.title += "over " + std::string(i < 10 ? "0" : "") + std::to_string(i) + " ";
  t.AddArticles("pc0610.log", {odd, Article("FOO", 2, 0, {"fine"}), Article("BAR", 3, 0, {"bar"})});
  t.Scan();
  ASSERT_EQ(t.app.log_index.article_count(), 3u);
  ExportCounts counts = t.Export();
  EXPECT_EQ(counts.articles, 3u);
  EXPECT_EQ(counts.as_captured, 1u);
  const size_t offset = std::string("Type [?] for help.\r\n<FOO>\r\n").size();
  EXPECT_EQ(t.test.env.error_output(), "pc0610.log " + std::to_string(offset) + ": " +
                                           std::string(kOddHeader) + " (exported as captured)\n");
  std::string box = t.Out("pc-board-FOO.mbox");
  EXPECT_NE(box.find("Subject: spread over 01 over 02 "), std::string::npos) << box;
  // Its lines as the reader cuts them, none of them fixed as a header.
  EXPECT_NE(box.find("From: =?UTF-8?B?44Gf44KN44GG?= <TARO0001@pc>\n"), std::string::npos);
  EXPECT_NE(box.find("Content-Transfer-Encoding: 8bit\n\nNote 1(FOO)\n[ BASENOTE ]\n"
                     "Title: spread over 01 "),
            std::string::npos)
      << box;
  EXPECT_NE(box.find("over 90 \nBytes: 100  Author: TARO0001"), std::string::npos) << box;
  EXPECT_NE(box.find("\nodd body\n"), std::string::npos);
  EXPECT_NE(box.find("\nfine\n"), std::string::npos);
  EXPECT_NE(t.Out("pc-board-BAR.mbox").find("\nbar\n"), std::string::npos);
  EXPECT_TRUE(ExportSummary(counts, "/out").ends_with(", 1 records exported as captured\n"));
}

// A mail without the header the reader needs (no title line where it must
// be) ends the reader; the export writes it as captured and goes on.
TEST(ExportNetTest, AMailTheReaderRefusesIsWrittenAsCaptured) {
  ExportTest t;
  std::string log = MailsAndTopicsLog();
  const std::string title = "Title  : " "はじめまして" "\r\n";
  ASSERT_NE(log.find(title), std::string::npos);
  log.erase(log.find(title), title.size());
  t.AddLog("pc0610.log", log);
  t.Scan();
  ExportCounts counts = t.Export();
  EXPECT_EQ(counts.mails, 3u);
  EXPECT_EQ(counts.topics, 3u);
  EXPECT_EQ(counts.as_captured, 1u);
  EXPECT_EQ(t.test.env.error_output(), "pc0610.log " + std::to_string(t.app.log_index.mail(0).offset()) +
                                           ": " + std::string(kLogBroken) + " (exported as captured)\n");
  std::string mails = t.Out("pc-mail.mbox");
  EXPECT_NE(mails.find(Utf8(u8"\n\nメール 1 of 3\nSender : PCS00001 (たろう)\nStamp  : 95/06/10 12:34:56\n")),
            std::string::npos)
      << mails;
  EXPECT_NE(mails.find(Utf8(u8"\n表示の件です。\n")), std::string::npos);
  EXPECT_NE(mails.find("Subject: photo.lzh\n"), std::string::npos);
}

// What killed runs left is removed, whatever they were writing; what is
// not an export's temporary of this net stays.
TEST(ExportNetTest, TemporariesOfKilledRunsAreRemoved) {
  ExportTest t;
  t.AddArticles("pc0610.log", {Article("FOO", 1, 0, {"x"})});
  t.Scan();
  const std::vector<std::string> left = {".pc-board-GONE.mbox~k1ll3d", ".pc-mail.mbox~AbC123",
                                         ".pc-topic.mbox~zzzzzz"};
  const std::vector<std::string> kept = {".pc-board-GONE.mbox~k1ll", ".pc-notes.txt~k1ll3d",
                                         ".px-board-FOO.mbox~k1ll3d", "pc-board-GONE.mbox~k1ll3d"};
  for (const std::string& name : left) t.test.env.AddFile("/out/" + name, "half");
  for (const std::string& name : kept) t.test.env.AddFile("/out/" + name, "other");
  t.Export();
  for (const std::string& name : left) EXPECT_EQ(t.Out(name), "(none)") << name;
  for (const std::string& name : kept) EXPECT_EQ(t.Out(name), "other") << name;
  EXPECT_TRUE(IsExportTemporary("pc", ".pc-board-A%2FB.mbox~Q9q9Q9"));
  EXPECT_FALSE(IsExportTemporary("pc", ".pc-board-A.mbox~Q9q9Q"));
  EXPECT_FALSE(IsExportTemporary("pc", ".pc-boardA.mbox~Q9q9Q9"));
  EXPECT_FALSE(IsExportTemporary("pc", ".pc-mail.mbox-Q9q9Q9"));
}

// The Date field says what the host said, to the second (the index keeps
// two-second steps); a date line the reader shows in pieces, or none, leaves
// the index's date.
TEST(ExportNetTest, TheDateIsTheCapturedOneToTheSecond) {
  struct Case {
    std::string captured;  // the author line's date, as the host wrote it
    bool lines_headers;
    std::string field;
  } cases[] = {
      {"95/06/10 12:34:57", false, "Date: Sat, 10 Jun 1995 12:34:57 +0900\n"},
      {"1995/06/10 23:59:59", false, "Date: Sat, 10 Jun 1995 23:59:59 +0900\n"},
      {"95/06/10 12:34:56", false, "Date: Sat, 10 Jun 1995 12:34:56 +0900\n"},
      // The clock's carry, as the index date has it.
      {"95/06/30 24:00:01", false, "Date: Sat, 1 Jul 1995 00:00:01 +0900\n"},
      {"1995-06-10 08:00:03", true, "Date: Sat, 10 Jun 1995 08:00:03 +0900\n"},
  };
  for (const Case& c : cases) {
    ExportTest t;
    t.app.settings.dialect = &DialectOf(c.lines_headers ? UpSystem::KTXzmm : UpSystem::KTXmmm);
    TestArticle a = Article("FOO", 1, 0, {"x"});
    std::string text = ArticleText(a, c.lines_headers);
    const std::string usual = c.lines_headers ? "1995-06-10 12:00:00" : "95/06/10 12:00:00";
    text.replace(text.find(usual), usual.size(), c.captured);
    t.AddLog("pc0610.log", "<FOO>\r\n" + text);
    t.Scan();
    t.Export();
    EXPECT_NE(t.Out("pc-board-FOO.mbox").find(c.field), std::string::npos)
        << c.captured << "\n" << t.Out("pc-board-FOO.mbox");
  }
  // A long handle pushes the date past the screen's width: the line the
  // reader cuts there holds "12:34:5", which is not the index's date.
  ExportTest t;
  TestArticle a = Article("FOO", 1, 0, {"x"});
  a.handle = std::string(45, 'h');
  std::string text = ArticleText(a);
  text.replace(text.find("12:00:00"), 8, "12:34:57");
  t.AddLog("pc0610.log", "<FOO>\r\n" + text);
  t.Scan();
  t.Export();
  EXPECT_NE(t.Out("pc-board-FOO.mbox").find("Date: Sat, 10 Jun 1995 12:34:56 +0900\n"), std::string::npos)
      << t.Out("pc-board-FOO.mbox");
}

// The messages of the mail and topic files: the readers' text (its first
// line the reader's own), the sender or author, the title or subject.
TEST(ExportNetTest, MailsAndTopicsOfBothHostForms) {
  ExportTest t;
  t.AddLog("pc0610.log", MailsAndTopicsLog());
  t.Scan();
  ExportCounts counts = t.Export();
  EXPECT_EQ(counts.mails, 3u);
  EXPECT_EQ(counts.topics, 3u);
  std::string mails = t.Out("pc-mail.mbox");
  EXPECT_NE(mails.find("From PCS00001@pc Sat Jun 10 12:34:56 1995\n"
                       "From: =?UTF-8?B?44Gf44KN44GG?= <PCS00001@pc>\n"
                       "Date: Sat, 10 Jun 1995 12:34:56 +0900\n"
                       "Subject: =?UTF-8?B?44Gv44GY44KB44G+44GX44Gm?=\n"
                       "Message-ID: <pc.mail.pc0610.log."),
            std::string::npos)
      << mails;
  EXPECT_NE(mails.find("X-Tavi-Mail: 1\n"), std::string::npos);
  EXPECT_NE(mails.find(Utf8(u8"\n\nメール 1 of 3\nSender : PCS00001 (たろう)\n")), std::string::npos);
  EXPECT_NE(mails.find(Utf8(u8"\n表示の件です。\n\n")), std::string::npos);
  // The file mail, its title the file's name, its text ending as the
  // reader shows it.
  EXPECT_NE(mails.find("Subject: photo.lzh\n"), std::string::npos);
  EXPECT_NE(mails.find(Utf8(u8"\nバイナリメールでした\n\n")), std::string::npos);
  EXPECT_NE(mails.find("From: Ken <PCS00003@pc>\n"), std::string::npos);

  std::string topics = t.Out("pc-topic.mbox");
  EXPECT_NE(topics.find("From SYSOP@pc Sat Jun 10 09:00:00 1995\n"
                        "From: =?UTF-8?B?566h55CG5Lq6?= <SYSOP@pc>\n"),
            std::string::npos)
      << topics;
  EXPECT_NE(topics.find("X-Tavi-Topic: 7\n"), std::string::npos);
  EXPECT_NE(topics.find("X-Tavi-Topic: 9\n"), std::string::npos);
  EXPECT_NE(topics.find(Utf8(u8"\n\nトピック 9 of 9\nSubject: 新しい機種\n")), std::string::npos);
  // The host numbered two topics 7: they are two messages.
  size_t sevens = 0;
  for (size_t at = topics.find("X-Tavi-Topic: 7\n"); at != std::string::npos;
       at = topics.find("X-Tavi-Topic: 7\n", at + 1)) {
    ++sevens;
  }
  EXPECT_EQ(sevens, 2u);

  ExportTest asc;
  asc.app.settings.dialect = &DialectOf(UpSystem::KTXasc);
  asc.AddLog("pc0610.log", AscMailsLog());
  asc.Scan();
  counts = asc.Export();
  EXPECT_EQ(counts.mails, 2u);
  EXPECT_EQ(counts.topics, 0u);
  std::string asc_mails = asc.Out("pc-mail.mbox");
  EXPECT_NE(asc_mails.find("From: =?UTF-8?B?44Gv44Gq44GT?= <PCS00002@pc>\n"
                           "Date: Sun, 11 Jun 1995 08:00:00 +0900\n"
                           "Subject: =?UTF-8?B?5YaZ55yf?=\n"),
            std::string::npos)
      << asc_mails;
  // The mailbox line the host shows is quoted like any text line.
  EXPECT_NE(asc_mails.find(Utf8(u8"\n\nメール 2 of 2\n>From PCS00002 Sun Jun 11 08:00:00 1995\n")),
            std::string::npos);
  EXPECT_EQ(asc.Out("pc-topic.mbox"), "");
}

// A run replaces what an earlier one wrote, leaves nothing of a run that
// died half way, and waits for another export of the net into the same
// directory.
TEST(ExportNetTest, RunsReplaceTheFilesAndWaitForEachOther) {
  ExportTest t;
  t.AddArticles("pc0610.log", {Article("FOO", 1, 0, {"first"})});
  t.Scan();
  t.Export();
  EXPECT_NE(t.Out("pc-board-FOO.mbox").find("\nfirst\n"), std::string::npos);

  const std::string before = t.Out("pc-board-FOO.mbox");
  t.AddArticles("pc0611.log", {Article("FOO", 2, 0, {"second"})});
  t.test.env.AddFile("/out/.pc-board-FOO.mbox~k1ll3d", "half a file");
  std::vector<std::string> names_while_held;
  t.test.env.HoldLock("/out/.pc-export.lck", [&] { names_while_held = t.Names(); });
  t.Scan();
  ExportCounts counts = t.Export();
  EXPECT_EQ(counts.articles, 2u);
  EXPECT_EQ(t.test.env.error_output(), std::string(kWaitingForExport) + "\n");
  // Nothing was touched before the lock was had.
  EXPECT_EQ(names_while_held.size(), 5u);
  std::string box = t.Out("pc-board-FOO.mbox");
  EXPECT_TRUE(box.starts_with(before)) << box;
  EXPECT_NE(box.find("\nsecond\n", before.size()), std::string::npos);
  EXPECT_EQ(t.Names(), (std::vector<std::string>{"pc-board-FOO.mbox",
                                                 "pc-mail.mbox", "pc-topic.mbox"}));
  EXPECT_FALSE(t.test.env.IsLocked("/out/.pc-export.lck"));
}

TEST(ExportNetTest, TheSummaryLine) {
  // Five different values, so that two counts in each other's place would show. The word stays
  // plural even for 1.
  ExportCounts counts{.articles = 3, .mails = 2, .topics = 1, .files = 4, .replaced = 5};
  EXPECT_EQ(ExportSummary(counts, "/home/u/mail"),
            "3 articles, 2 mails, 1 topics exported to 4 files in /home/u/mail, "
            "5 byte sequences replaced by U+FFFD\n");
}

}  // namespace
}  // namespace tavi
