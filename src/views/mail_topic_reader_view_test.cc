// The mail reader and the topic reader on the screen: the text in the
// Pager, the moves returned to the reading loop, jump, list, save, quote
// and the commands that come with the writers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/mail_topic_logs.h"
#include "testing/reader_fixture.h"
#include "testing/test_editor.h"
#include "pad/pad_writer.h"
#include "views/mail_reader.h"
#include "views/topic_reader.h"

namespace tavi {
namespace {

class MailTopicReaderViewTest : public ::testing::Test {
 protected:
  MailTopicReaderViewTest() {
    net.AddLog("pc0610.log", MailsAndTopicsLog());
    net.Scan();
  }
  App& app() { return net.app; }
  platform::FakeTerminal& keys() { return *net.terminal; }
  ViewParts Parts() {
    return ViewParts{app().screen, app().log_index, app().list,    app().reading, app().pager,
                     app().pad,    app().commands,  record_,       app().writers};
  }
  Command Mail(long current, std::string_view script) {
    app().reading.current_mail = current;
    keys().AddText(script);
    ViewParts parts = Parts();
    Command command = MailReader(parts);
    EXPECT_EQ(keys().keys_left(), 0u) << script;
    return command;
  }
  Command Topic(long current, std::string_view script) {
    app().reading.current_topic = current;
    keys().AddText(script);
    ViewParts parts = Parts();
    Command command = TopicReader(parts);
    EXPECT_EQ(keys().keys_left(), 0u) << script;
    return command;
  }
  std::string File(const std::string& path) {
    return net.test.env.FileContent(path).value_or("(none)");
  }

  ReaderFixture net;
  std::vector<Command> common_;
  CommonCommandHandler record_ = [this](Command c) { common_.push_back(c); };
};

TEST_F(MailTopicReaderViewTest, TheMailInThePager) {
  Mail(0, "\x1b");
  EXPECT_EQ(net.Text(0, 0, 13), Utf8(u8"メール 1 of 3"));
  EXPECT_EQ(net.Text(0, 4, 21), Utf8(u8"Title  : はじめまして"));
  EXPECT_EQ(net.Text(0, 6, 22), Utf8(u8"よろしくお願いします。"));
  EXPECT_NE(net.Row(24).find("[space]"), std::string::npos) << net.Row(24);
  EXPECT_EQ(app().pager.text_attribute, kResponseTextAttribute);
}

TEST_F(MailTopicReaderViewTest, MovesAreReturnedToTheReadingLoop) {
  struct Case {
    int new_after;  // mails dated after the noon of this day of June are new
    long from;
    const char* keys;
    Command returned;
    long current;
  } cases[] = {
      // The text fits the screen: paging past it leaves the mail.
      {30, 0, " ", Command::forward, 1},
      {30, 0, "\r", Command::enter, 1},
      {30, 0, "+", Command::plus, 1},
      {30, 1, "\b", Command::backward, 0},
      {30, 1, "-", Command::minus, 0},
      {30, 2, "=", Command::basenote, 0},
      {30, 0, "*", Command::finalres, 2},
      {30, 2, "\x1b", Command::escape, 2},
      {30, 2, "\\", Command::top, 2},
      // The next new mail (only the third is new after June 11), past the
      // last one when none is.
      {11, 0, "L", Command::L, 2},
      {11, 0, "\t", Command::new_f, 2},
      {11, 2, "\t", Command::new_f, 3},
      // The new one before, before the first when none is.
      {10, 2, "\x12", Command::new_b, 1},
      {11, 2, "\x12", Command::new_b, -1},
  };
  for (const Case& c : cases) {
    net.SetLastLogin(NetFixture::June(c.new_after));
    EXPECT_EQ(Mail(c.from, c.keys), c.returned) << c.from << " " << c.keys;
    EXPECT_EQ(app().reading.current_mail, c.current) << c.from << " " << c.keys;
  }
}

TEST_F(MailTopicReaderViewTest, ContinueGoesToTheFurthestMailRead) {
  app().reading.furthest_article = 0;
  Mail(2, " ");
  EXPECT_EQ(app().reading.furthest_article, 2);
  EXPECT_EQ(Mail(0, "c"), Command::continue_);
  EXPECT_EQ(app().reading.current_mail, 2);
}

TEST_F(MailTopicReaderViewTest, JumpReturnsJmpWhateverTheNumber) {
  EXPECT_EQ(Mail(0, "2\r"), Command::jmp);
  EXPECT_EQ(app().reading.current_mail, 1);
  // Beyond the mail count: the same mail is shown again by the loop.
  EXPECT_EQ(Mail(1, "j9\r"), Command::jmp);
  EXPECT_EQ(app().reading.current_mail, 1);
  // ESC and an empty text go back to the mail.
  EXPECT_EQ(Mail(1, "j\x1bj\r\x1b"), Command::escape);
}

TEST_F(MailTopicReaderViewTest, IndexRunsTheMailList) {
  // The list's cursor starts on the mail read; down and Enter pick the next.
  EXPECT_EQ(Mail(0, "i\x18\r"), Command::forward);
  EXPECT_EQ(app().reading.current_mail, 1);
  EXPECT_EQ(Mail(0, "i\\"), Command::top);
  EXPECT_EQ(Mail(0, "i\x1b"), Command::forward);
}

TEST_F(MailTopicReaderViewTest, SaveAndQuote) {
  EXPECT_EQ(Mail(2, "s \" \x1b"), Command::escape);
  std::string mail =
      "Number : 3\r\nSender : PCS00003 (Ken)\r\nStamp  : 95/06/12 07:00:00\r\n"
      "To     : PCS00123\r\nTitle  : 日記\r\n\r\n今日は雨でした。\r\n";
  EXPECT_EQ(File("/log/pcmemo.txt"), mail);
  std::string quoted;
  for (size_t at = 0; at < mail.size();) {
    size_t end = mail.find("\r\n", at) + 2;
    quoted += "〉" + mail.substr(at, end - at);
    at = end;
  }
  EXPECT_EQ(File("/log/pcquot.txt"), quoted);
}

// `send` and `write` answer the sender with the mail quoted, `bmail` offers
// files for the sender; the mail is shown again after each.
TEST_F(MailTopicReaderViewTest, MailWritingCommands) {
  UseAppendingEditor(net.test.env, app().settings);
  net.test.env.AddDirectory("/up");
  app().settings.updir = "/up/";
  // Each: its title, the confirmation, the notice; the selector left.
  EXPECT_EQ(Mail(0, "rT\ry wU\ry b\x1b\x1b"), Command::escape);
  EXPECT_TRUE(common_.empty());
  EXPECT_NE(net.Screen().find(Utf8(u8"はじめまして")), std::string::npos) << net.Screen();
  FlushPad(app().pad);
  std::string quote = "〉Number : 1\r\n〉Sender : PCS00001 (たろう)\r\n";
  std::string pad = File("/log/pcpad.");
  EXPECT_TRUE(pad.starts_with("\r\n*M\r\nPCS00001\r\nT\r\n" + quote)) << pad;
  // The second mail to the same id continues the record.
  EXPECT_NE(pad.find("text\r\n..\r\nU\r\n" + quote), std::string::npos) << pad;
  EXPECT_TRUE(pad.ends_with("text\r\n.\r\n")) << pad;
  // What the Pager passes on goes to the common commands.
  EXPECT_EQ(Mail(0, "x\x1b"), Command::escape);
  EXPECT_EQ(common_, std::vector<Command>{Command::exec});
}

TEST_F(MailTopicReaderViewTest, ProfileOfTheSenderAndOfTheAuthor) {
  // The answer "y", then the space that leaves the text.
  EXPECT_EQ(Mail(2, "py "), Command::forward);
  EXPECT_EQ(Topic(1, "py "), Command::forward);
  FlushPad(app().pad);
  // Requests of one kind in a row share their record.
  EXPECT_EQ(File("/log/pcpad."), "\r\n*PR\r\nPCS00003\r\nPCS00009\r\n.\r\n");
}

TEST_F(MailTopicReaderViewTest, DecodeHandsTheMailToTheDecoderOfItsBlock) {
  app().settings.decdir = "/dec/";
  net.env().AddDirectory("/dec");
  std::vector<std::string> runs;
  net.env().OnCommand([&](std::string_view command) {
    runs.push_back(std::string(command) + " in " + net.env().CurrentDirectory() + ": " +
                   net.File("/tmp/tavi.tmp"));
    return 0;
  });
  net.AddLog("pc0611.log",
             logindex::CrLf({"Number : 4", "Sender : PCS00004 (のぞみ)", "Stamp  : 95/06/13 07:00:00",
                             "To     : PCS00123", "Title  : uu", "", "begin 644 ../a.txt", "M86)C",
                             "end", "<s>ave : ", "MAIN>"}));
  net.Scan();
  ASSERT_EQ(app().log_index.mail_count(), 4u);
  // The key after "_" answers the decoder's prompt.
  EXPECT_EQ(Mail(3, "_ \x1b"), Command::escape);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0],
            "uudecode /tmp/tavi.tmp in /dec: Number : 4\r\nSender : PCS00004 (のぞみ)\r\n"
            "Stamp  : 95/06/13 07:00:00\r\nTo     : PCS00123\r\nTitle  : uu\r\n\r\n"
            "begin 644 a.txt\r\nM86)C\r\nend\r\n");
  EXPECT_EQ(net.File("/tmp/tavi.tmp"), "(none)");
  // A mail without a block has no decoder (anotherdecoder is empty).
  EXPECT_EQ(Mail(0, "_\x1b"), Command::escape);
  EXPECT_EQ(runs.size(), 1u);
}

TEST_F(MailTopicReaderViewTest, TheTopicInThePager) {
  EXPECT_EQ(Topic(2, "\x1b"), Command::escape);
  EXPECT_EQ(net.Text(0, 0, 15), Utf8(u8"トピック 7 of 9"));
  EXPECT_EQ(Topic(0, " "), Command::forward);
  EXPECT_EQ(app().reading.current_topic, 1);
  // The furthest topic read stays the furthest.
  EXPECT_EQ(app().reading.furthest_article, 2);
}

TEST_F(MailTopicReaderViewTest, TopicJumpTakesTheLastTopicOfTheNumber) {
  EXPECT_EQ(Topic(1, "7\r"), Command::jmp);
  EXPECT_EQ(app().reading.current_topic, 2);
  EXPECT_EQ(Topic(0, "j8\r"), Command::jmp);
  EXPECT_EQ(app().reading.current_topic, 0);
}

TEST_F(MailTopicReaderViewTest, TopicWritingCommands) {
  // `write` posts a topic on KTXmmm and cctmmm, starting empty, and does
  // nothing elsewhere; `send` answers the author by mail, the topic quoted.
  UseAppendingEditor(net.test.env, app().settings);
  app().settings.dialect = &DialectOf(UpSystem::mu);
  EXPECT_EQ(Topic(0, "w\x1b"), Command::escape);
  EXPECT_EQ(Topic(0, "rT\ry \x1b"), Command::escape);
  app().settings.dialect = &DialectOf(UpSystem::cctmmm);
  EXPECT_EQ(Topic(0, "wNew\ry \x1b"), Command::escape);
  FlushPad(app().pad);
  std::string pad = File("/log/pcpad.");
  EXPECT_TRUE(pad.starts_with("\r\n*M\r\nSYSOP\r\nT\r\n")) << pad;
  EXPECT_NE(pad.find("〉Subject: 次回のオフ会\r\n"), std::string::npos) << pad;
  EXPECT_TRUE(pad.ends_with("text\r\n.\r\n\r\n*TP\r\nNew\r\ntext\r\n.\r\n")) << pad;
}

TEST_F(MailTopicReaderViewTest, TopicSave) {
  EXPECT_EQ(Topic(1, "s \x1b"), Command::escape);
  EXPECT_EQ(File("/log/pcmemo.txt"),
            "Number : 9\r\nSubject: 新しい機種\r\nAuthor : PCS00009 (まさる)\r\n"
            "Stamp  : 95/06/10 09:30:00\r\n");
}

}  // namespace
}  // namespace tavi
