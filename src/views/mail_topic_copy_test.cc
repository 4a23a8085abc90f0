#include "views/mail_topic_copy.h"

#include <gtest/gtest.h>

#include <functional>

#include "testing/mail_topic_logs.h"
#include "testing/reader_fixture.h"

namespace tavi {
namespace {

using NetSetup = std::function<void(Settings&)>;

class MailTopicCopyTest : public ::testing::Test {
 protected:
  void Open(const NetSetup& setup = {}, std::string_view log = MailsAndTopicsLog()) {
    if (setup) setup(f.app.settings);
    f.test.env.AddDirectory("/tmp");
    f.AddLog("pc0610.log", log);
    f.Scan();
  }
  std::string File(const std::string& path) { return f.test.env.FileContent(path).value_or("(none)"); }
  // The whole copy of one mail into `path`, opened with `mode`, as the mail
  // views copy one.
  void CopyMail(size_t mail, const std::string& path, const ArticleCopy& copy, std::string_view mode) {
    CopyIntoFile(f.app.views.screen, path, copy.kind, mode,
                 [&] { return MailCopyText(f.app.views, mail, copy); });
  }

  ReaderFixture f;
};

TEST_F(MailTopicCopyTest, SaveAppendsTheWholeMailWithoutPrefix) {
  Open();
  f.test.env.AddFile("/tmp/memo.txt", "before\r\n");
  CopyMail(0, "/tmp/memo.txt", {"", CopyKind::kPlain}, "at");
  EXPECT_EQ(File("/tmp/memo.txt"),
            "before\r\n"
            "Number : 1\r\n"
            "Sender : PCS00001 (たろう)\r\n"
            "Stamp  : 95/06/10 12:34:56\r\n"
            "To     : PCS00123\r\n"
            "Title  : はじめまして\r\n"
            "\r\n"
            "よろしくお願いします。\r\n"
            "表示の件です。\r\n");
  // The reading mark is gone again.
  EXPECT_EQ(f.Text(70, 24, 10), "          ");
}

TEST_F(MailTopicCopyTest, QuotePrefixesEveryLineAndSaysSo) {
  Open();
  f.terminal->AddChar(' ');  // the key after the notice
  CopyMail(1, "/tmp/quot.txt", {"〉", CopyKind::kQuotation}, "at");
  // A file mail is copied up to the host's prompt, its question included.
  EXPECT_EQ(File("/tmp/quot.txt"),
            "〉Number : 2\r\n〉Sender : PCS00002 (はなこ)\r\n〉Stamp  : 95/06/11 08:00:00\r\n"
            "〉To     : PCS00123\r\n〉Title  : photo.lzh\r\n〉\r\n"
            "〉ファイル名 : photo.lzh  (1234 バイト)\r\n〉受信しますか ? (y/n) : n\r\n");
  EXPECT_NE(f.Screen().find(Utf8(u8"引用ファイルに書き込みました")), std::string::npos);
  EXPECT_EQ(f.terminal->keys_left(), 0u);
}

TEST_F(MailTopicCopyTest, ReplyAsksFirstWithIncludecheck) {
  Open([](Settings& s) { s.includecheck = true; });
  f.terminal->AddChar('n');
  CopyMail(2, "/tmp/tavi.tmp", {"> ", CopyKind::kReply}, "wt");
  EXPECT_EQ(File("/tmp/tavi.tmp"), "(none)");
  EXPECT_NE(f.Screen().find(Utf8(u8"引用しますか？")), std::string::npos);

  f.terminal->AddChar('y');
  CopyMail(2, "/tmp/tavi.tmp", {"> ", CopyKind::kReply}, "wt");
  EXPECT_EQ(File("/tmp/tavi.tmp"),
            "> Number : 3\r\n> Sender : PCS00003 (Ken)\r\n> Stamp  : 95/06/12 07:00:00\r\n"
            "> To     : PCS00123\r\n> Title  : 日記\r\n> \r\n> 今日は雨でした。\r\n");
}

TEST_F(MailTopicCopyTest, TopicsEndAtNews) {
  Open();
  // The first line is copied though it is a section line of the capture.
  EXPECT_EQ(TopicCopyText(f.app.views, 0, {}),
            "Number : 7\nSubject: 次回のオフ会\nAuthor : SYSOP (管理人)\n"
            "Stamp  : 95/06/10 09:00:00\n\nオフ会は来月です。\n");
}

TEST_F(MailTopicCopyTest, KtxascMailsEndAtTheHostsPrompt) {
  Open([](Settings& s) { s.dialect = &DialectOf(UpSystem::KTXasc); }, AscMailsLog());
  std::string text = MailCopyText(f.app.views, 0, {});
  EXPECT_EQ(text.substr(text.find("\n\n")), "\n\nよろしくお願いします。\n");
  // The second mail ends at the section line of the end of the run.
  text = MailCopyText(f.app.views, 1, {});
  EXPECT_EQ(text.substr(text.find("\n\n")), "\n\n写真を送ります。\n");
}

TEST_F(MailTopicCopyTest, DecodersCopyNamesOnlyPlainFiles) {
  // Header lines a decoder reads with any white space before the mode or
  // the name, in a mail and in a topic.
  const std::vector<std::string> body = {"begin 644 ../../.profile", "begin \v644 ../../../../x",
                                         "begin-base64\f644 /etc/y", "<<<\v../z.lzh ish [ 6 ]",
                                         "M86)C", "end"};
  const std::string plain = "\nbegin 644 .profile\nbegin 644 x\nbegin-base64 644 y\n"
                            "<<< z.lzh ish [ 6 ]\nM86)C\nend\n";
  std::vector<std::string> log = {"Number : 1", "Sender : PCS00001 (たろう)",
                                  "Stamp  : 95/06/10 12:34:56", "To     : PCS00123",
                                  "Title  : uu", ""};
  log.insert(log.end(), body.begin(), body.end());
  log.insert(log.end(), {"<s>ave : ", "Number : 7", "Subject: uu", "Author : SYSOP (管理人)",
                         "Stamp  : 95/06/10 09:00:00", ""});
  log.insert(log.end(), body.begin(), body.end());
  log.insert(log.end(), {"NEWS>", "MAIN>"});
  std::string text;
  for (const std::string& line : log) text += line + "\r\n";
  Open({}, text);
  ArticleCopy copy;
  copy.plain_decoded_names = true;
  std::string mail = MailCopyText(f.app.views, 0, copy);
  EXPECT_NE(mail.find(plain), std::string::npos) << mail;
  std::string topic = TopicCopyText(f.app.views, 0, copy);
  EXPECT_NE(topic.find(plain), std::string::npos) << topic;
  for (const std::string& copied : {mail, topic}) {
    EXPECT_EQ(copied.find(".."), std::string::npos) << copied;
    EXPECT_EQ(copied.find('\v'), std::string::npos) << copied;
  }
}

}  // namespace
}  // namespace tavi
