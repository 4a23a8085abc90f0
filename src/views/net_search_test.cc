// The search across a net over a small net in memory: the hit list's rows,
// reading a hit at its first match and coming back, a new search, no hits,
// and the progress of a large search stopped with ESC.
#include "views/net_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/mail_topic_logs.h"
#include "config/key_bindings.h"
#include "testing/net_fixture.h"
#include "views/note_list.h"

namespace tavi {
namespace {

constexpr uint16_t kReverse = 0x04;

class NetSearchTest : public ::testing::Test {
 protected:
  // Three topics, three mails, the base note 12 of GENERAL; what came
  // after noon of June 10 (the mails) is new, the article is not.
  void Open() {
    net.AddLog("pc0610.log", MailsAndTopicsLog());
    net.Scan();
    net.SetLastLogin(NetFixture::June(10) + 1);
  }
  platform::FakeTerminal& keys() { return *net.terminal; }
  // The search prompt answered.
  void Answer(std::string_view sjis) {
    keys().AddText(sjis);
    keys().AddChar('\r');
  }
  // Runs the search over the keys until they are used up: the view then
  // waits for the next.
  void RunUntilKeysEnd(const SearchScope& scope) {
    EXPECT_THROW(NetSearch(net.app.views, scope), platform::ScriptExhausted);
  }
  // The rows of the list area (screen rows 2 ..), without trailing blanks.
  std::vector<std::string> ListRows() {
    std::vector<std::string> rows;
    for (int row = 2; row < 24; ++row) {
      std::string text = net.Text(3, row, 74);
      text.erase(text.find_last_not_of(' ') + 1);
      if (text.empty()) break;
      rows.push_back(text);
    }
    return rows;
  }
  NetFixture net;
};

TEST_F(NetSearchTest, HitsAreListedOneRowARecordInTheListsForm) {
  Open();
  Answer("はじめまして");
  RunUntilKeysEnd(SearchScope::Net());
  EXPECT_NE(net.Row(0).find(Utf8(u8" 検索 はじめまして ")), std::string::npos);
  EXPECT_EQ(net.Text(3, 1, 58), "Where___ Num_____ Writer______ Title_____________ Line____");
  EXPECT_EQ(ListRows(), (std::vector<std::string>{
                            Utf8(u8"GENERAL  12       たろう       はじめまして       Title: はじめまして"),
                            Utf8(u8"メール   1        たろう       はじめまして       Title  : はじめまして"),
                        }));
  // The article is not new, the mail is; the cursor on the first row.
  const Settings& s = net.app.settings;
  EXPECT_EQ(net.terminal->Attribute(3, 2), s.notealready ^ s.notecursor);
  EXPECT_EQ(net.terminal->Attribute(3, 3), s.noteyet);
}

TEST_F(NetSearchTest, TheScopeIsWhereTheSearchStarted) {
  Open();
  struct Case {
    const char* name;
    SearchScope scope;
    std::string_view pattern;
    std::vector<std::u8string_view> wheres;
  } cases[] = {
      {"the net", SearchScope::Net(), "SYSOP", {u8"トピック", u8"トピック"}},
      {"the topics", SearchScope::Topics(), "です", {u8"トピック", u8"トピック"}},
      {"the mails", SearchScope::Mails(), "です", {u8"メール"}},
      {"a board", SearchScope::Board(0), "です", {u8"GENERAL"}},
      // Every word, on any line, in any order; letters in either case.
      {"every word in the record", SearchScope::Net(), "オフ会 sysop", {u8"トピック"}},
      {"a word no record holds", SearchScope::Net(), "sysop どこにもない", {}},
      {"every kind", SearchScope::Net(), "です",
       {u8"GENERAL", u8"メール", u8"トピック", u8"トピック"}},
  };
  for (const Case& c : cases) {
    Answer(c.pattern);
    if (c.wheres.empty()) keys().AddChar(' ');  // takes "見つかりません" away
    if (c.wheres.empty()) {
      EXPECT_EQ(NetSearch(net.app.views, c.scope), Command::escape) << c.name;
      continue;
    }
    RunUntilKeysEnd(c.scope);
    std::vector<std::string> wheres;
    for (const std::string& row : ListRows()) wheres.push_back(row.substr(0, row.find(' ')));
    std::vector<std::string> expected;
    for (std::u8string_view w : c.wheres) expected.push_back(Utf8(w));
    EXPECT_EQ(wheres, expected) << c.name;
  }
}

TEST_F(NetSearchTest, EnterReadsTheHitAtItsFirstMatchAndEscComesBackToTheHits) {
  Open();
  Answer("雨");
  keys().AddChar('\r');
  RunUntilKeysEnd(SearchScope::Net());
  EXPECT_NE(net.Row(0).find(Utf8(u8"メール 3 of 3")), std::string::npos);
  EXPECT_EQ(net.app.reading.current_mail, 2);
  // The matched line is the first body line, its match reversed.
  const int body = net.app.pager.header_lines;
  EXPECT_EQ(net.Row(body).substr(0, 24), Utf8(u8"今日は雨でした。"));
  EXPECT_EQ(net.terminal->Attribute(6, body) & kReverse, kReverse);
  EXPECT_EQ(net.terminal->Attribute(4, body) & kReverse, 0);

  // ESC in the reader: the hits again, on the hit read; ESC on them leaves
  // the search.
  Answer("雨");
  keys().AddChar('\r');
  keys().AddChar(0x1B);
  RunUntilKeysEnd(SearchScope::Net());
  EXPECT_NE(net.Row(0).find(Utf8(u8" 検索 雨 ")), std::string::npos);
  Answer("雨");
  keys().AddChar('\r');
  keys().AddChar(0x1B);
  keys().AddChar(0x1B);
  EXPECT_EQ(NetSearch(net.app.views, SearchScope::Net()), Command::escape);
  // `top` in the reader goes to the main menu.
  Answer("雨");
  keys().AddChar('\r');
  keys().AddChar('\\');
  EXPECT_EQ(NetSearch(net.app.views, SearchScope::Net()), Command::top);
}

TEST_F(NetSearchTest, ANewSearchReplacesTheHitsAndNoHitSaysSo) {
  Open();
  Answer("雨");
  keys().AddChar('/');  // `search` on the hits, for a text no record holds
  Answer("どこにもない");
  RunUntilKeysEnd(SearchScope::Net());
  EXPECT_NE(net.Screen().find(Utf8(u8"見つかりません")), std::string::npos);
  // The key after the message: the hits of before stay.
  keys().AddChar(' ');
  RunUntilKeysEnd(SearchScope::Net());
  EXPECT_EQ(ListRows().size(), 1u);

  Answer("雨");
  keys().AddChar('/');
  Answer("オフ会");
  RunUntilKeysEnd(SearchScope::Net());
  EXPECT_NE(net.Row(0).find(Utf8(u8" 検索 オフ会 ")), std::string::npos);
  ASSERT_EQ(ListRows().size(), 1u);
  EXPECT_EQ(ListRows()[0].substr(0, 14), Utf8(u8"トピック 7"));

  // An empty answer searches for the last text again; ESC at the prompt
  // gives the search up.
  keys().AddChar('\r');
  RunUntilKeysEnd(SearchScope::Net());
  EXPECT_NE(net.Row(0).find(Utf8(u8" 検索 オフ会 ")), std::string::npos);
  keys().AddChar(0x1B);
  EXPECT_EQ(NetSearch(net.app.views, SearchScope::Net()), Command::escape);
}

TEST_F(NetSearchTest, SearchInTheNoteListSearchesTheBoardAndComesBackToTheList) {
  Open();
  keys().AddChar('/');
  Answer("はじめまして");
  keys().AddChar(0x1B);  // the hits left
  EXPECT_THROW(NoteList(net.app.views, 0), platform::ScriptExhausted);
  EXPECT_NE(net.Row(0).find(" GENERAL "), std::string::npos);
  EXPECT_EQ(net.app.list.kind, ListKind::kNotes);
  EXPECT_EQ(net.Text(3, 1, 6), "Num___");
}

TEST_F(NetSearchTest, ALargeSearchShowsItsProgressAndItsFirstPageAndStopsAtEsc) {
  std::vector<TestArticle> articles;
  for (int note = 1; note <= 600; ++note) {
    articles.push_back({.note = note, .body = {"a needle in note " + std::to_string(note)}});
  }
  net.AddArticles("pc0610.log", articles);
  net.Scan();
  // Two polls for ESC find none; the third ends the script mid-search.
  Answer("needle");
  keys().AddIdle();
  keys().AddIdle();
  RunUntilKeysEnd(SearchScope::Net());
  EXPECT_EQ(net.terminal->Text(3, 24, 28), Utf8(u8" 検索中 192/600  ESC で中止 "));
  EXPECT_EQ(ListRows().size(), 22u);  // the first page, before the search is done
  EXPECT_EQ(ListRows()[0].substr(0, 12), "FOO      1  ");

  // ESC at the first poll: the 64 hits found so far stay.
  Answer("needle");
  keys().AddChar(0x1B);
  keys().AddExtended(kRight, platform::kShiftBit);  // the last page
  RunUntilKeysEnd(SearchScope::Net());
  EXPECT_EQ(ListRows().back().substr(0, 12), "FOO      64 ");
  EXPECT_EQ(net.Row(24).find(Utf8(u8"検索中")), std::string::npos);
}

}  // namespace
}  // namespace tavi
