// The mail list and the topic list on the screen: rows, colours, cursor,
// the commands that pick a record, jump, write and pass on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/key_bindings.h"
#include "testing/mail_topic_logs.h"
#include "testing/net_fixture.h"
#include "testing/test_editor.h"
#include "pad/pad_writer.h"
#include "views/mail_list.h"
#include "views/topic_list.h"

namespace tavi {
namespace {

std::string Spaces(size_t n) { return std::string(n, ' '); }

class MailTopicListViewTest : public ::testing::Test {
 protected:
  MailTopicListViewTest() {
    net.test.env.AddFile("/tavi/tavi.hlp", "@index\r\n一覧のヘルプです\r\n@view\r\n別の項目\r\n");
  }
  void Open(std::string_view log = MailsAndTopicsLog()) {
    net.AddLog("pc0610.log", log);
    net.Scan();
  }
  // Mails and topics dated after the noon of June `day` of 1995 are new.
  void NewAfter(int day) { net.SetLastLogin(NetFixture::June(day)); }

  App& app() { return net.app; }
  platform::FakeTerminal& keys() { return *net.terminal; }
  ViewParts Parts() {
    return ViewParts{app().screen, app().log_index, app().list,    app().reading, app().pager,
                     app().pad,    app().commands,  record_,       app().writers};
  }
  Command Mails() {
    ViewParts parts = Parts();
    return MailList(parts);
  }
  Command Topics() {
    ViewParts parts = Parts();
    return TopicList(parts);
  }
  void Keys(std::string_view text) { keys().AddText(text); }

  // List line i (screen line i + 2) from column 3.
  std::string Line(int i, int columns = 74) { return net.Text(3, i + 2, columns); }
  uint16_t AttributeOfLine(int i) {
    net.Row(0);
    return keys().Attribute(3, i + 2);
  }

  NetFixture net;
  std::vector<Command> common_;
  CommonCommandHandler record_ = [this](Command c) { common_.push_back(c); };
};

TEST_F(MailTopicListViewTest, MailRowsColouredByWhatIsNewWithTheCursorOnTheCurrentMail) {
  Open();
  NewAfter(11);  // mails 2 and 3 (June 11 08:00 is before noon: mail 2 is old)
  app().reading.current_mail = 1;
  Keys("\x1b");
  EXPECT_EQ(Mails(), Command::escape);
  EXPECT_NE(net.Row(0).find(Utf8(u8" メール ")), std::string::npos) << net.Row(0);
  EXPECT_EQ(net.Text(3, 1, 45), "Num_ Sender____________________ Title________");
  EXPECT_EQ(Line(0), Utf8(u8"   1 PCS00001 (たろう)          はじめまして") + Spaces(30));
  EXPECT_EQ(Line(2), Utf8(u8"   3 PCS00003 (Ken)             日記") + Spaces(38));
  EXPECT_EQ(Line(3), Spaces(74));
  const Settings& s = app().settings;
  EXPECT_EQ(AttributeOfLine(0), s.notealready);
  EXPECT_EQ(AttributeOfLine(1), s.notealready ^ s.notecursor);
  EXPECT_EQ(AttributeOfLine(2), s.noteyet);
  EXPECT_EQ(net.Text(3, 1, 1), "N");
  EXPECT_EQ(keys().Attribute(3, 1), s.window);
}

TEST_F(MailTopicListViewTest, TheCurrentMailIsKeptWithinTheTable) {
  Open();
  struct Case {
    long current, cursor_line;
  } cases[] = {{-4, 0}, {0, 0}, {2, 2}, {3, 2}, {99, 2}};
  for (const Case& c : cases) {
    app().reading.current_mail = c.current;
    Keys("\x1b");
    Mails();
    EXPECT_EQ(app().reading.current_mail, c.cursor_line) << c.current;
    EXPECT_EQ(app().list.cursor_line, c.cursor_line) << c.current;
  }
}

TEST_F(MailTopicListViewTest, PickingAMail) {
  Open();
  NewAfter(11);
  struct Case {
    const char* keys;
    Command returned;
    long current;
  } cases[] = {
      {"\r", Command::enter, 0},
      {"\x18 ", Command::forward, 1},  // CTRL+X moves down
      // L and new_f go on from the cursor's mail to the first new one ...
      {"L", Command::L, 2},
      {"\t", Command::new_f, 2},
      // ... which may be the cursor's own.
      {"\x18\x18\x18L", Command::L, 2},
      {"\\", Command::top, 0},
      {"\b", Command::backward, 0},
  };
  for (const Case& c : cases) {
    app().reading.current_mail = 0;
    Keys(c.keys);
    EXPECT_EQ(Mails(), c.returned) << c.keys;
    EXPECT_EQ(app().reading.current_mail, c.current) << c.keys;
    EXPECT_EQ(keys().keys_left(), 0u) << c.keys;
  }
  // None new from the cursor on: past the last mail, nothing to read.
  NewAfter(30);
  app().reading.current_mail = 0;
  Keys("L");
  Mails();
  EXPECT_EQ(app().reading.current_mail, 3);
}

TEST_F(MailTopicListViewTest, ALongListOpensOnThePageOfTheCurrentMail) {
  std::string log;
  for (int i = 1; i <= 40; ++i) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "Stamp  : 95/06/10 %02d:%02d:00", i / 60, i % 60);
    log += logindex::CrLf({"Number : " + std::to_string(i), "Sender : PCS00001 (たろう)", stamp,
                           "To     : PCS00123", "Title  : mail " + std::to_string(i), "", "text",
                           "<s>ave : "});
  }
  Open(log);
  app().reading.current_mail = 30;
  Keys("\x1b");
  Mails();
  // 22 lines a page: the page scrolled so that the cursor is on its last
  // line.
  EXPECT_EQ(app().list.top_row, 9u);
  EXPECT_EQ(app().list.cursor_line, 21);
  EXPECT_EQ(Line(0, 5), "  10 ");
  EXPECT_EQ(Line(21, 5), "  31 ");
  EXPECT_EQ(AttributeOfLine(21), app().settings.noteyet ^ app().settings.notecursor);
  // Paging on shows the last page full.
  Keys("\x04\x04\x1b");  // CTRL+D: right
  Mails();
  EXPECT_EQ(app().list.top_row, 18u);
  EXPECT_EQ(Line(21, 5), "  40 ");
}

TEST_F(MailTopicListViewTest, NoMailsOnlyTheHeader) {
  Open(logindex::CrLf({"MAIN>", "-- DISCONNECTED --"}));
  app().reading.current_mail = 0;
  Keys("\r \t\x1b");
  EXPECT_EQ(Mails(), Command::enter);
  EXPECT_EQ(Mails(), Command::forward);
  EXPECT_EQ(Mails(), Command::new_f);
  EXPECT_EQ(Mails(), Command::escape);
  EXPECT_EQ(app().reading.current_mail, 0);
  EXPECT_EQ(net.Text(3, 1, 45), "Num_ Sender____________________ Title________");
  EXPECT_EQ(Line(0), Spaces(74));
}

TEST_F(MailTopicListViewTest, JumpByMailNumber) {
  Open();
  Keys("2\r");  // a digit starts the jump with itself in the buffer
  EXPECT_EQ(Mails(), Command::forward);
  EXPECT_EQ(app().reading.current_mail, 1);
  // No such mail: the list stays; ESC gives up.
  Keys("j9\rj\x1b\x1b");
  EXPECT_EQ(Mails(), Command::escape);
  EXPECT_EQ(app().reading.current_mail, 1);
  EXPECT_EQ(keys().keys_left(), 0u);
}

TEST_F(MailTopicListViewTest, WriteIsSendAndOtherCommandsArePassedOn) {
  Open();
  Keys("wrx\x1b");
  EXPECT_EQ(Mails(), Command::escape);
  EXPECT_EQ(common_, (std::vector<Command>{Command::send, Command::send, Command::exec}));
}

TEST_F(MailTopicListViewTest, HelpShowsTheIndexTopic) {
  Open();
  keys().AddExtended(kHelp);
  Keys(" \x1b");
  EXPECT_EQ(Mails(), Command::escape);
  // After the help the list is drawn again.
  EXPECT_EQ(net.Text(3, 1, 45), "Num_ Sender____________________ Title________");
  EXPECT_EQ(keys().keys_left(), 0u);
}

TEST_F(MailTopicListViewTest, TheStoredListIsShownAgainWithoutReadingTheLogs) {
  Open();
  Keys("\x1b");
  Mails();
  net.test.env.Remove("/log/pc0610.log");
  Keys("\x18\r");
  EXPECT_EQ(Mails(), Command::enter);
  EXPECT_EQ(app().reading.current_mail, 1);
  // Another kind of list in the storage: the mail list is built again.
  app().list.kind = ListKind::kTopics;
  Keys("\x1b");
  EXPECT_EQ(ExitMessageOf([&] { Mails(); }), "/log/pc0610.log がオープンできません");
}

TEST_F(MailTopicListViewTest, TopicRowsAndTheFirstTopicOfANumber) {
  Open();
  NewAfter(30);
  app().reading.current_topic = 2;
  Keys("7\r");
  EXPECT_EQ(Topics(), Command::forward);
  EXPECT_EQ(app().reading.current_topic, 0);  // the first topic numbered 7
  EXPECT_NE(net.Row(0).find(Utf8(u8" トピック ")), std::string::npos) << net.Row(0);
  EXPECT_EQ(net.Text(3, 1, 45), "Num_ Author____________________ Subject______");
  EXPECT_EQ(Line(1), Utf8(u8"   9 PCS00009 (まさる)          新しい機種") + Spaces(32));
  EXPECT_EQ(AttributeOfLine(1), app().settings.notealready);
  Keys("j8\r\x1b");
  EXPECT_EQ(Topics(), Command::escape);
}

TEST_F(MailTopicListViewTest, TopicsAreWrittenOnKtxmmmAndCctmmmOnly) {
  Open();
  UseAppendingEditor(net.test.env, app().settings);
  for (UpSystem u : {UpSystem::KTXmmm, UpSystem::cctmmm, UpSystem::mu, UpSystem::KTXzmm}) {
    bool writes = u == UpSystem::KTXmmm || u == UpSystem::cctmmm;
    app().settings.dialect = &DialectOf(u);
    if (writes) {
      // The title, the confirmation, the notice; then ESC leaves.
      Keys("wT\ry \x1b");
      EXPECT_EQ(Topics(), Command::escape) << static_cast<int>(u);
      EXPECT_EQ(keys().keys_left(), 0u);
    } else {
      Keys("w \x1b");
      // `write` does nothing: the space picks the topic.
      EXPECT_EQ(Topics(), Command::forward) << static_cast<int>(u);
      EXPECT_EQ(Topics(), Command::escape);
    }
  }
  EXPECT_TRUE(common_.empty());
  FlushPad(app().pad);
  EXPECT_EQ(net.test.env.FileContent("/log/pcpad."),
            "\r\n*N\r\nT\r\ntext\r\n.\r\n\r\n*TP\r\nT\r\ntext\r\n.\r\n");
}

}  // namespace
}  // namespace tavi
