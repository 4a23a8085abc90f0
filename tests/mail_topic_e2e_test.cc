// Mails and topics in a real terminal: the mail list and reader, the topic
// list and reader, and the continuous reading from the topics item through
// the mails into the first board; a log the index no longer fits ends the
// program with its message and the terminal restored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "run_program.h"
#include "tmux_session.h"

namespace tavi::testing {
namespace {

struct MailTopicE2eTest : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::create_directory(home.path() + "/logs");
  }
  // A generated net in the host's full forms: two boards, three mails (one
  // of them a file mail) and two topics, all new.
  void Generate() {
    std::string loggen = std::filesystem::path(TAVI_BINARY).parent_path() / "tavi_loggen";
    std::string generate = loggen + " --dir " + home.path() +
                           "/logs --netid demo --seed 2 --days 1 --boards 2 --articles 6"
                           " --mails 3 --topics 2 --host-forms >/dev/null";
    ASSERT_EQ(std::system(generate.c_str()), 0);
  }
  std::unique_ptr<TmuxSession> StartTavi() {
    home.Write("tavi.cfg", "savertime 0\r\nnetid demo\r\nnetname demo-net\r\nlogdir " +
                               home.path() + "/logs/\r\nidxdir " + home.path() + "/\r\n");
    auto tmux = std::make_unique<TmuxSession>(80, 25, home.path());
    tmux->Start({TAVI_BINARY, "demo"}, {"TAVIHOME=" + home.path()});
    return tmux;
  }
  TempDir home;
};

// The first screen line, up to the blanks after its text.
std::string Top(TmuxSession& tmux) {
  std::string line = tmux.Screen().front();
  return line.substr(0, line.find("  "));
}

// Waits (up to 10 s) for the first screen line to begin with `text`.
bool WaitForTop(TmuxSession& tmux, const std::string& text) {
  for (int i = 0; i < 200; ++i) {
    if (Top(tmux).rfind(text, 0) == 0) return true;
    usleep(50 * 1000);
  }
  return false;
}

TEST_F(MailTopicE2eTest, MailsTopicsAndReadingOnIntoTheBoards) {
  Generate();
  auto session = StartTavi();
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor("<mails>")) << tmux.ScreenText();

  // The mails: the list, then reading on from the first mail to the next.
  Key(tmux, "Right");
  Key(tmux, "Right");
  Key(tmux, "Enter");
  ASSERT_TRUE(tmux.WaitFor("Num_ Sender____________________ Title________")) << tmux.ScreenText();
  EXPECT_NE(tmux.Screen()[0].find(Utf8(u8" メール ")), std::string::npos) << tmux.Screen()[0];
  EXPECT_NE(tmux.Screen()[2].find("   1 PCS"), std::string::npos) << tmux.ScreenText();
  EXPECT_NE(tmux.Screen()[4].find("   3 PCS"), std::string::npos) << tmux.ScreenText();
  EXPECT_TRUE(WaitForReversedLine(tmux, 2));
  Key(tmux, "Space");
  ASSERT_TRUE(WaitForTop(tmux, Utf8(u8"メール 1 of 3"))) << tmux.ScreenText();
  EXPECT_EQ(tmux.Screen()[1].rfind("Sender : PCS", 0), 0u) << tmux.Screen()[1];
  EXPECT_EQ(tmux.Screen()[4].rfind("Title  : ", 0), 0u) << tmux.Screen()[4];
  EXPECT_GE(LineOf(tmux.Screen(), "[space]"), 0);
  Key(tmux, "Space");
  ASSERT_TRUE(WaitForTop(tmux, Utf8(u8"メール 2 of 3"))) << tmux.ScreenText();
  // Back to the list, on the mail read last.
  Key(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("Num_ Sender")) << tmux.ScreenText();
  EXPECT_TRUE(WaitForReversedLine(tmux, 3)) << tmux.ScreenText();
  Key(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("<config>")) << tmux.ScreenText();

  // The topics: the list and a topic.
  Key(tmux, "Left");
  Key(tmux, "Enter");
  ASSERT_TRUE(tmux.WaitFor("Num_ Author____________________ Subject______")) << tmux.ScreenText();
  EXPECT_NE(tmux.Screen()[2].find("SYSOP ("), std::string::npos) << tmux.ScreenText();
  Key(tmux, "Enter");
  ASSERT_TRUE(WaitForTop(tmux, Utf8(u8"トピック 1 of 2"))) << tmux.ScreenText();
  EXPECT_EQ(tmux.Screen()[1].rfind("Subject: ", 0), 0u) << tmux.Screen()[1];
  EXPECT_EQ(tmux.Screen()[2].rfind("Author : SYSOP (", 0), 0u) << tmux.Screen()[2];
  Key(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("Num_ Author")) << tmux.ScreenText();
  Key(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("<config>")) << tmux.ScreenText();

  // Reading on from the topics item: both topics, the three mails, then
  // the first article of the first board.
  const std::u8string_view order[] = {u8"トピック 1 of 2", u8"トピック 2 of 2", u8"メール 1 of 3",
                                      u8"メール 2 of 3", u8"メール 3 of 3"};
  bool file_mail_seen = false;
  for (std::u8string_view shown : order) {
    Key(tmux, "Space");
    ASSERT_TRUE(WaitForTop(tmux, Utf8(shown))) << tmux.ScreenText();
    file_mail_seen |= tmux.ScreenText().find(Utf8(u8"バイナリメールでした")) != std::string::npos;
  }
  EXPECT_TRUE(file_mail_seen);
  Key(tmux, "Space");
  ASSERT_TRUE(WaitForTop(tmux, "Note ")) << tmux.ScreenText();
  EXPECT_NE(Top(tmux).find("(GENERAL)"), std::string::npos) << Top(tmux);
  EXPECT_GE(LineOf(tmux.Screen(), "[ BASENOTE"), 0) << tmux.ScreenText();
  // Leaving the reading there selects the board in the menu.
  Key(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("<GENERAL>")) << tmux.ScreenText();
  EXPECT_TRUE(WaitForReversedLine(tmux, 3)) << tmux.ScreenText();
  Key(tmux, "Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

// Logs the index no longer fits: a mail that lacks its title line, in the
// reader ("ログが破壊されています") and, with no title line after it at all,
// in the list ("ログが不正な手段で書き換えられています").
TEST_F(MailTopicE2eTest, ABrokenMailEndsTheProgramWithItsMessage) {
  struct Case {
    const char* title_line;  // after the mail's header, or nothing
    std::vector<std::string> keys;
    std::u8string_view message;
  } cases[] = {
      {"Title  : later", {"Right", "Right", "Enter", "Enter"}, u8"ログが破壊されています"},
      {nullptr, {"Right", "Right", "Enter"}, u8"ログが不正な手段で書き換えられています"},
  };
  for (const Case& c : cases) {
    std::string log = "Type [?] for help.\r\nMAIN>\r\nNumber : 1\r\nSender : PCS00001 (Taro)\r\n"
                      "Stamp  : 95/06/10 12:34:56\r\nTo     : PCS00002\r\n\r\ntext\r\n";
    if (c.title_line) log += std::string(c.title_line) + "\r\n";
    log += "MAIN>\r\n-- DISCONNECTED --\r\n";
    home.Write("logs/demo0610.log", log);
    std::filesystem::remove(home.path() + "/exit-code");
    auto session = StartTavi();
    TmuxSession& tmux = *session;
    ASSERT_TRUE(tmux.WaitFor("<mails>")) << tmux.ScreenText();
    for (const std::string& key : c.keys) Key(tmux, key);
    EXPECT_EQ(tmux.WaitForExit(), 1) << tmux.ScreenText();
    ASSERT_TRUE(tmux.WaitFor("exit=1"));
    EXPECT_NE(tmux.ScreenText().find(Utf8(c.message)), std::string::npos) << tmux.ScreenText();
    // The terminal is the user's again.
    EXPECT_NE(tmux.ScreenText().find("before"), std::string::npos) << tmux.ScreenText();
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
  }
}

}  // namespace
}  // namespace tavi::testing
