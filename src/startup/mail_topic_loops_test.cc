// The mail visit, the topic visit and the continuous reading through
// topics, mails and articles, as state machines over a small net: what is
// shown after each key, and where the current topic, mail and article end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "startup/main_menu.h"
#include "startup/reading_loops.h"
#include "testing/log_generator.h"
#include "testing/mail_topic_logs.h"
#include "testing/net_fixture.h"

namespace tavi {
namespace {

class MailTopicLoopsTest : public ::testing::Test {
 protected:
  // Three topics (numbers 7, 9, 7), three mails and the base note 12 of
  // board GENERAL; mails and topics dated after noon of June `new_after`
  // are new.
  void Open(int new_after = 1) {
    net.AddLog("pc0610.log", MailsAndTopicsLog());
    net.Scan();
    net.SetLastLogin(NetFixture::June(new_after));
  }
  App& app() { return net.app; }
  int Boxes() { return static_cast<int>(net.app.settings.box.size()); }
  platform::FakeTerminal& keys() { return *net.terminal; }
  ReadingState& reading() { return app().reading; }

  // What the screen shows, by its first line: a reader's first line (a
  // mail's or topic's header, an article's note header) up to the blanks
  // after it, or "list " and the title of a list's frame.
  std::string Shown() {
    std::string row = net.Row(0);
    for (std::u8string_view title : {u8" メール ", u8" トピック "}) {
      if (row.find(Utf8(title)) != std::string::npos) return "list" + Utf8(title);
    }
    return row.substr(0, row.find("  "));
  }
  // Runs `run` over the keys until they are used up (the view then waits
  // for the next): what it shows at that point.
  std::string ShownAfter(std::string_view script, const std::function<void()>& run) {
    keys().AddText(script);
    EXPECT_THROW(run(), platform::ScriptExhausted) << script;
    return Shown();
  }
  // The same, the reading then left with ESC where it stands (which draws
  // nothing), so that it says where it ended.
  std::string ShownOnLeaving(std::string_view script, const std::function<void()>& run) {
    keys().AddText(script);
    keys().AddChar(0x1B);
    run();
    EXPECT_EQ(keys().keys_left(), 0u) << script;
    return Shown();
  }

  NetFixture net;
};

TEST_F(MailTopicLoopsTest, TheMailVisitStartsAtTheFirstNewMail) {
  Open();
  struct Case {
    int new_after;
    long first;
  } cases[] = {
      {1, 0},   // all new
      {11, 2},  // only the third
      {30, 2},  // none new: the last mail
  };
  for (const Case& c : cases) {
    net.SetLastLogin(NetFixture::June(c.new_after));
    keys().AddChar(0x1B);
    MailVisit(app().views);
    EXPECT_EQ(reading().current_mail, c.first) << c.new_after;
    EXPECT_EQ(app().list.kind, ListKind::kNone);  // released when left
  }
}

TEST_F(MailTopicLoopsTest, EnterReadsOneMailAndComesBackToIt) {
  Open(30);  // the list starts on the last mail
  auto visit = [&] { MailVisit(app().views); };
  EXPECT_EQ(ShownAfter("", visit), Utf8(u8"list メール "));
  EXPECT_EQ(app().list.cursor_line, 2);
  EXPECT_EQ(ShownAfter("\x05\x05\r", visit), Utf8(u8"メール 1 of 3"));  // CTRL+E: up
  // Paging past the mail (or moving to another) comes back to the list at
  // the mail read.
  for (const char* key : {" ", "+", "-", "*"}) {
    EXPECT_EQ(ShownAfter(std::string("\x05\x05\r") + key, visit), Utf8(u8"list メール ")) << key;
    EXPECT_EQ(reading().current_mail, 0) << key;
    EXPECT_EQ(app().list.cursor_line, 0) << key;
  }
  // `top` in the reader leaves the visit; ESC back in the list too.
  keys().AddText("\r\\");
  MailVisit(app().views);
  keys().AddText("\r\x1b\x1b");
  MailVisit(app().views);
  EXPECT_EQ(keys().keys_left(), 0u);
}

TEST_F(MailTopicLoopsTest, ForwardReadsOnFromTheCurrentMail) {
  Open();
  auto visit = [&] { MailVisit(app().views); };
  EXPECT_EQ(ShownAfter(" ", visit), Utf8(u8"メール 1 of 3"));
  EXPECT_EQ(ShownAfter("  ", visit), Utf8(u8"メール 2 of 3"));
  EXPECT_EQ(ShownAfter("   ", visit), Utf8(u8"メール 3 of 3"));
  // Past the last mail: the list again, on the last mail.
  EXPECT_EQ(ShownAfter("    ", visit), Utf8(u8"list メール "));
  EXPECT_EQ(reading().current_mail, 2);
  // ESC in the reader stops reading on at that mail.
  EXPECT_EQ(ShownAfter("  \x1b", visit), Utf8(u8"list メール "));
  EXPECT_EQ(app().list.cursor_line, 1);
  // A jump in the reader reads the mail jumped to.
  EXPECT_EQ(ShownAfter(" 3\r", visit), Utf8(u8"メール 3 of 3"));
  // L reads on from the next new mail.
  net.SetLastLogin(NetFixture::June(11));
  keys().AddText("\x05\x05" "L");  // from the first mail: the third is new
  EXPECT_THROW(MailVisit(app().views), platform::ScriptExhausted);
  EXPECT_EQ(Shown(), Utf8(u8"メール 3 of 3"));
}

TEST_F(MailTopicLoopsTest, TheTopicVisitReadsTheTopicsAlike) {
  Open(30);
  auto visit = [&] { TopicVisit(app().views); };
  EXPECT_EQ(ShownAfter("", visit), Utf8(u8"list トピック "));
  EXPECT_EQ(reading().current_topic, 2);  // none new: the last topic
  EXPECT_EQ(ShownAfter("\r", visit), Utf8(u8"トピック 7 of 9"));
  EXPECT_EQ(ShownAfter("\x05\x05 ", visit), Utf8(u8"トピック 7 of 9"));
  EXPECT_EQ(ShownAfter("\x05\x05  ", visit), Utf8(u8"トピック 9 of 9"));
  // The reader's index: the list, from which the topic picked is read on.
  EXPECT_EQ(ShownAfter(" i\x18\x18\r", visit), Utf8(u8"トピック 7 of 9"));
  EXPECT_EQ(reading().current_topic, 2);
  keys().AddText("\\");
  TopicVisit(app().views);
  EXPECT_EQ(app().list.kind, ListKind::kNone);
}

// The continuous reading from the menu's topics item (1) with SPACE: every
// topic, every mail, then the articles.
TEST_F(MailTopicLoopsTest, ContinuousReadingGoesThroughTopicsAndMailsIntoTheBoards) {
  Open();
  int selection = 1;
  auto reading_on = [&] {
    selection = 1;
    ReadOnFromItem(app().views, Command::forward, selection, Boxes());
  };
  std::u8string_view shown[] = {u8"トピック 7 of 9", u8"トピック 9 of 9", u8"トピック 7 of 9",
                                u8"メール 1 of 3",   u8"メール 2 of 3",   u8"メール 3 of 3",
                                u8"Note 12(GENERAL)"};
  std::string spaces;
  for (std::u8string_view expected : shown) {
    EXPECT_EQ(ShownAfter(spaces, reading_on), Utf8(expected)) << spaces.size();
    spaces += ' ';
  }
  // Past the last article: back to the menu with the topics selected.
  keys().AddText(spaces);
  selection = 1;
  ReadOnFromItem(app().views, Command::forward, selection, Boxes());
  EXPECT_EQ(keys().keys_left(), 0u);
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(reading().current_topic, 3);
  EXPECT_EQ(reading().current_mail, 3);
  EXPECT_EQ(reading().current_article, 1);
  EXPECT_EQ(app().list.kind, ListKind::kNone);
}

TEST_F(MailTopicLoopsTest, RunningBackGoesOnAtTheEndOfTheKindBefore) {
  Open();
  int selection = 3;  // the first board
  auto from = [&](int item) {
    return [&selection, item, this] {
      selection = item;
      ReadOnFromItem(app().views, Command::forward, selection, Boxes());
    };
  };
  // Back from the first article: the last mail; from the first mail: the
  // last topic.
  EXPECT_EQ(ShownOnLeaving("\b", from(3)), Utf8(u8"メール 3 of 3"));
  EXPECT_EQ(selection, 2);
  EXPECT_EQ(ShownOnLeaving("\b\b\b\b", from(3)), Utf8(u8"トピック 7 of 9"));
  EXPECT_EQ(reading().current_topic, 2);
  EXPECT_EQ(selection, 1);
  // From the mails item: the first mail, and back into the topics.
  EXPECT_EQ(ShownAfter("", from(2)), Utf8(u8"メール 1 of 3"));
  EXPECT_EQ(ShownAfter("\b", from(2)), Utf8(u8"トピック 7 of 9"));
  // Back from the first topic: out of the reading, the selection as it was.
  keys().AddText("\b");
  selection = 1;
  ReadOnFromItem(app().views, Command::forward, selection, Boxes());
  EXPECT_EQ(keys().keys_left(), 0u);
  EXPECT_EQ(reading().current_topic, -1);
  EXPECT_EQ(selection, 1);
}

TEST_F(MailTopicLoopsTest, PlusAndMinusCrossTheKindsAsForwardAndBackwardDo) {
  Open();
  int selection = 1;
  auto reading_on = [&] {
    selection = 1;
    ReadOnFromItem(app().views, Command::forward, selection, Boxes());
  };
  // `+` past the last topic: the first mail, whatever mail was current.
  reading().current_mail = -1;
  EXPECT_EQ(ShownAfter("  +", reading_on), Utf8(u8"メール 1 of 3"));
  // `-` before the first mail: the last topic (a topic left past the end
  // and a mail left before the start used to hand the reading to and fro
  // for ever).
  EXPECT_EQ(ShownAfter("   -", reading_on), Utf8(u8"トピック 7 of 9"));
  EXPECT_EQ(reading().current_topic, 2);
}

TEST_F(MailTopicLoopsTest, NewFAndNewBStartAtTheNewRecords) {
  Open(11);  // the third mail and no topic are new
  int selection = 1;
  auto reading_on = [&](Command command) {
    return [&selection, command, this] {
      selection = 1;
      ReadOnFromItem(app().views, command, selection, Boxes());
    };
  };
  // No topic is new: on into the mails at the first new one.
  EXPECT_EQ(ShownAfter("", reading_on(Command::new_f)), Utf8(u8"メール 3 of 3"));
  EXPECT_EQ(reading().current_topic, 3);
  // new_b back from the first article: the last new mail; from there to
  // the last new topic, of which there is none: out of the reading.
  EXPECT_EQ(ShownAfter("\x12", [&] {
              selection = 3;
              ReadOnFromItem(app().views, Command::forward, selection, Boxes());
            }),
            Utf8(u8"メール 3 of 3"));
  keys().AddText("\x12\x12");
  selection = 3;
  ReadOnFromItem(app().views, Command::forward, selection, Boxes());
  EXPECT_EQ(keys().keys_left(), 0u);
  EXPECT_EQ(reading().current_topic, -1);
  EXPECT_EQ(selection, 1);
}

TEST_F(MailTopicLoopsTest, EscapeOrTopInTheMailsOrTopicsEndsTheReading) {
  Open();
  for (const char* key : {"\x1b", "\\"}) {
    int selection = 1;
    keys().AddText(std::string("    ") + key);  // in the second mail
    ReadOnFromItem(app().views, Command::forward, selection, Boxes());
    EXPECT_EQ(keys().keys_left(), 0u);
    EXPECT_EQ(selection, 2);
    EXPECT_EQ(reading().current_mail, 1);
    EXPECT_EQ(app().list.kind, ListKind::kNone);
    // The topic list from the reader: `top` there leaves the reading, ESC
    // comes back to the topic.
    selection = 1;
    keys().AddText(std::string("i") + key + (key[0] == 0x1B ? key : ""));
    ReadOnFromItem(app().views, Command::forward, selection, Boxes());
    EXPECT_EQ(keys().keys_left(), 0u);
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(app().list.kind, ListKind::kNone);
  }
}

TEST_F(MailTopicLoopsTest, KtxascHasNoTopicsToRunBackInto) {
  app().settings.dialect = &DialectOf(UpSystem::KTXasc);
  net.AddLog("pc0610.log", AscMailsLog());
  net.Scan();
  int selection = 1;
  EXPECT_EQ(ShownOnLeaving("", [&] {
              selection = 1;
              ReadOnFromItem(app().views, Command::forward, selection, Boxes());
            }),
            Utf8(u8"メール 1 of 2"));
  EXPECT_EQ(selection, 2);
  // Back from the first mail: out of the reading (not round to the last).
  keys().AddText("\b");
  ReadOnFromItem(app().views, Command::forward, selection, Boxes());
  EXPECT_EQ(keys().keys_left(), 0u);
  EXPECT_EQ(reading().current_mail, -1);
}

TEST_F(MailTopicLoopsTest, KtxascWithNoMailsRunsBackOutOfTheBoards) {
  app().settings.dialect = &DialectOf(UpSystem::KTXasc);
  net.AddLog("pc0610.log", logindex::CrLf({"NOTES>>", " Note 3(FOO)", "[ BASENOTE ]",
                                           "From : PCS00001 (たろう)", "Subject: s",
                                           "Comment: new    Date : 95/06/10 12:00:00",
                                           "Bytes: 10  Author: PCS00001 (たろう)", "本文",
                                           "##### 自動実行　終了 #####"}));
  net.Scan();
  ASSERT_EQ(app().log_index.article_count(), 1u);
  int selection = 3;
  keys().AddText("\b");
  ReadOnFromItem(app().views, Command::forward, selection, Boxes());
  EXPECT_EQ(keys().keys_left(), 0u);
  EXPECT_EQ(reading().current_article, -1);
  EXPECT_EQ(reading().current_mail, -1);
}

// A generated net in the host's forms, read on from the topics item to the
// end: every topic and mail is shown once, in order, the file mails with
// their notice.
TEST_F(MailTopicLoopsTest, AGeneratedNetReadsOnToTheEnd) {
  logindex::NetShape shape;
  shape.seed = 8;
  shape.days = 2;
  shape.boards = 2;
  shape.articles = 6;
  shape.mails = 5;
  shape.topics = 3;
  shape.host_forms = true;
  logindex::LogGenerator generator(shape);
  for (const auto& log : generator.GenerateNet()) net.AddLog(log.name, log.text);
  net.Scan();
  const size_t topics = app().log_index.topic_count(), mails = app().log_index.mail_count();
  ASSERT_EQ(topics, 3u);
  ASSERT_EQ(mails, 5u);
  // Long texts take more than one page: SHIFT is not held, so each SPACE
  // either pages or leaves the text. Count what is shown first at each key.
  std::vector<std::string> firsts;
  int selection = 1;
  for (int spaces = 0; spaces < 60; ++spaces) {
    keys().AddText(std::string(static_cast<size_t>(spaces), ' '));
    selection = 1;
    try {
      ReadOnFromItem(app().views, Command::forward, selection, Boxes());
      break;  // past the last article
    } catch (const platform::ScriptExhausted&) {
    }
    std::string now = Shown();
    if (firsts.empty() || firsts.back() != now) firsts.push_back(now);
  }
  ASSERT_GE(firsts.size(), topics + mails);
  for (size_t i = 0; i < topics; ++i) {
    EXPECT_TRUE(firsts[i].starts_with(Utf8(u8"トピック "))) << firsts[i];
  }
  for (size_t i = 0; i < mails; ++i) {
    EXPECT_EQ(firsts[topics + i], Utf8(u8"メール ") + std::to_string(i + 1) + " of 5");
  }
  EXPECT_TRUE(firsts[topics + mails].starts_with("Note ")) << firsts[topics + mails];
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(static_cast<size_t>(reading().current_article), app().log_index.article_count());
}

}  // namespace
}  // namespace tavi
