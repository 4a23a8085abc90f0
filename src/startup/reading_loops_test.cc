#include "startup/reading_loops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/key_bindings.h"
#include "startup/main_menu.h"
#include "testing/net_fixture.h"

namespace tavi {
namespace {

class ReadingLoopsTest : public ::testing::Test {
 protected:
  App& app() { return net.app; }
  int Boxes() { return static_cast<int>(net.app.settings.box.size()); }
  platform::FakeTerminal& keys() { return *net.terminal; }
  long current() { return app().reading.current_article; }
  long count() { return static_cast<long>(app().log_index.article_count()); }
  void Space(int times) {
    for (int i = 0; i < times; ++i) keys().AddChar(' ');
  }

  // Board FOO: note 1 (its base note only), note 3 (base note and two
  // responses), note 5; board BAR: note 7.
  void OneBoardAndAnother() {
    net.AddArticles("pc0610.log", {{.note = 1, .title = "一つ目"},
                                   {.note = 3, .title = "三つ目"},
                                   {.note = 3, .response = 1, .body = {"最初のレス"}},
                                   {.note = 3, .response = 2, .body = {"二つ目のレス"}},
                                   {.note = 5, .title = "五つ目"},
                                   {.board = "BAR", .note = 7}});
    net.Scan();
  }
  // Boards B0 .. B5, one note each; the articles of `fresh` boards are new.
  void SixBoards(std::initializer_list<int> fresh = {}) {
    std::vector<TestArticle> articles;
    for (int b = 0; b < 6; ++b) {
      bool is_fresh = std::find(fresh.begin(), fresh.end(), b) != fresh.end();
      articles.push_back({.board = "B" + std::to_string(b), .note = 10 + b, .day = is_fresh ? 12 : 8});
    }
    net.AddArticles("pc0610.log", articles);
    net.Scan();
    net.SetLastLogin(NetFixture::June(10));
  }
  // The list line drawn with the cursor, or -1.
  int CursorLine() {
    net.Row(0);
    for (int i = 0; i < 22; ++i) {
      if (net.terminal->Attribute(3, i + 2) & attr::kReverse) return i;
    }
    return -1;
  }

  NetFixture net;
};

TEST_F(ReadingLoopsTest, ReadingANotePastItsLastResponseComesBackToItsBaseNote) {
  OneBoardAndAnother();
  keys().AddExtended(kDown);  // note 3
  keys().AddChar('\r');
  // The base note, the two responses, and past the last one into note 5.
  Space(3);
  EXPECT_THROW(BoardVisit(app().views, 0), platform::ScriptExhausted);
  // The list again, on note 3, with the current article at its base note.
  EXPECT_EQ(net.Text(3, 1, 6), "Num___");
  EXPECT_EQ(CursorLine(), 1);
  EXPECT_EQ(current(), net.ArticleOf(0, 3));
  // Released however the visit is left, here by the end of the keys.
  EXPECT_EQ(app().list.kind, ListKind::kNone);
}

TEST_F(ReadingLoopsTest, TheReaderShowsTheNotePickedInTheList) {
  OneBoardAndAnother();
  keys().AddExtended(kDown);
  keys().AddChar('\r');
  Space(1);
  EXPECT_THROW(BoardVisit(app().views, 0), platform::ScriptExhausted);
  std::string screen = net.Screen();
  EXPECT_NE(screen.find(Utf8(u8"最初のレス")), std::string::npos) << screen;
  EXPECT_EQ(current(), net.ArticleOf(0, 3, 1));
}

TEST_F(ReadingLoopsTest, EscapeInTheReaderComesBackToTheNotesBaseNoteToo) {
  OneBoardAndAnother();
  keys().AddExtended(kDown);
  keys().AddChar('\r');
  Space(1);
  keys().AddChar(0x1B);
  EXPECT_THROW(BoardVisit(app().views, 0), platform::ScriptExhausted);
  EXPECT_EQ(CursorLine(), 1);
  EXPECT_EQ(current(), net.ArticleOf(0, 3));
}

TEST_F(ReadingLoopsTest, ForwardReadsOnThroughTheBoardAndBackToTheList) {
  OneBoardAndAnother();
  keys().AddExtended(kDown);
  keys().AddChar(' ');  // from note 3 on
  // Note 3 with its responses, then note 5, then off the board.
  Space(4);
  EXPECT_THROW(BoardVisit(app().views, 0), platform::ScriptExhausted);
  EXPECT_EQ(net.Text(3, 1, 6), "Num___");
  // The list stands where the reader left the current article: past the
  // board, so on its last note.
  EXPECT_EQ(current(), count());
  EXPECT_EQ(CursorLine(), 2);
}

TEST_F(ReadingLoopsTest, ForwardStopsAtEscapeAndShowsTheListAtTheArticleReached) {
  OneBoardAndAnother();
  keys().AddChar(' ');
  Space(2);  // note 1, then note 3's base note
  keys().AddChar(0x1B);
  EXPECT_THROW(BoardVisit(app().views, 0), platform::ScriptExhausted);
  EXPECT_EQ(current(), net.ArticleOf(0, 3, 1));
  EXPECT_EQ(CursorLine(), 1);
}

TEST_F(ReadingLoopsTest, LeavingTheVisitReleasesTheList) {
  OneBoardAndAnother();
  struct Case {
    std::vector<uint8_t> keys;
  } cases[] = {
      {{0x1B}},         // ESC in the list
      {{'\b'}},         // backward in the list
      {{'\\'}},         // top in the list
      {{'\r', '\\'}},   // top in the reader, after enter
      {{' ', ' ', '\\'}},  // and after forward
  };
  for (const Case& c : cases) {
    for (uint8_t k : c.keys) keys().AddChar(k);
    BoardVisit(app().views, 0);
    EXPECT_EQ(keys().keys_left(), 0u);
    EXPECT_EQ(app().list.kind, ListKind::kNone);
    EXPECT_EQ(app().list.row_count, 0u);
  }
}

TEST_F(ReadingLoopsTest, AnEmptyBoardShowsItsListAgain) {
  net.AddLog("pc0610.log", logindex::CrLf({"<EMPTY>", "-- SCAN COMPLETED --"}) + ArticleText({}));
  net.Scan();
  int empty = net.Board("EMPTY");
  for (uint8_t k : {'\r', ' ', '\t', 'L'}) keys().AddChar(k);
  keys().AddChar(0x1B);
  BoardVisit(app().views, empty);
  EXPECT_EQ(keys().keys_left(), 0u);
  EXPECT_EQ(current(), count());
}

TEST_F(ReadingLoopsTest, ContinuousReadingFromTheTopicsReadsEveryArticle) {
  SixBoards();
  int selection = 1;
  Space(6);
  ReadOnFromItem(app().views, Command::forward, selection, Boxes());
  EXPECT_EQ(keys().keys_left(), 0u);
  EXPECT_EQ(current(), count());
  EXPECT_EQ(selection, 1);  // the topics item again
  EXPECT_EQ(app().list.kind, ListKind::kNone);
}

TEST_F(ReadingLoopsTest, EscapeInABoardOfAContinuousReadingSelectsThatBoard) {
  SixBoards();
  app().settings.box.push_back({"box", "true"});
  int selection = 4;  // board 0 (after the box)
  Space(4);
  keys().AddChar(0x1B);  // in board 4
  ReadOnFromItem(app().views, Command::forward, selection, Boxes());
  EXPECT_EQ(keys().keys_left(), 0u);
  EXPECT_EQ(current(), net.ArticleOf(4, 14));
  EXPECT_EQ(selection, 4 + 1 + 3);
  std::string screen = net.Screen();
  EXPECT_NE(screen.find("Note 14(B4)"), std::string::npos) << screen;
}

TEST_F(ReadingLoopsTest, ContinuousReadingStartsAtTheSelectedBoard) {
  SixBoards();
  int selection = 3 + 2;  // board 2
  keys().AddChar('\\');
  ReadOnFromItem(app().views, Command::forward, selection, Boxes());
  EXPECT_EQ(current(), net.ArticleOf(2, 12));
  EXPECT_EQ(selection, 5);
}

TEST_F(ReadingLoopsTest, NewFFromABoardStartsAtTheFirstNewArticleOfThatBoardOrLater) {
  SixBoards({0, 3, 5});
  for (Command command : {Command::new_f, Command::L}) {
    int selection = 3 + 1;  // board 1: nothing new in 1 and 2
    keys().AddChar(0x1B);
    ReadOnFromItem(app().views, command, selection, Boxes());
    EXPECT_EQ(current(), net.ArticleOf(3, 13));
    EXPECT_EQ(selection, 3 + 3);
  }
  // From the mails item the articles start at the first board.
  int selection = 2;
  keys().AddChar(0x1B);
  ReadOnFromItem(app().views, Command::new_f, selection, Boxes());
  EXPECT_EQ(current(), net.ArticleOf(0, 10));
  EXPECT_EQ(selection, 3);
  // Nothing new from board 4 on but board 5; nothing at all from board 6 on.
  selection = 3 + 4;
  keys().AddChar(0x1B);
  ReadOnFromItem(app().views, Command::new_f, selection, Boxes());
  EXPECT_EQ(current(), net.ArticleOf(5, 15));
  net.SetLastLogin(NetFixture::June(20));
  selection = 3;
  ReadOnFromItem(app().views, Command::new_f, selection, Boxes());
  EXPECT_EQ(current(), count());
  EXPECT_EQ(selection, 1);
}

TEST_F(ReadingLoopsTest, RunningBackPastTheFirstArticleLeavesTheReading) {
  SixBoards();
  int selection = 3;
  keys().AddChar('\b');
  ReadOnFromItem(app().views, Command::forward, selection, Boxes());
  EXPECT_EQ(keys().keys_left(), 0u);
  EXPECT_EQ(current(), -1);
  // Back over the mails and the topics, of which there are none.
  EXPECT_EQ(selection, 1);
  for (Command command : {Command::backward, Command::new_b}) {
    selection = 2;
    ReadOnFromItem(app().views, command, selection, Boxes());
    EXPECT_EQ(selection, 1);
    selection = 0;
    ReadOnFromItem(app().views, command, selection, Boxes());
    EXPECT_EQ(selection, 0);
  }
}

TEST_F(ReadingLoopsTest, TheMainMenuOpensABoardAndReadsOn) {
  OneBoardAndAnother();
  app().settings.netname = "net";
  keys().AddExtended(kDown);  // item 3: FOO
  keys().AddChar('\r');
  EXPECT_THROW(MainMenu(app()), platform::ScriptExhausted);
  EXPECT_NE(net.Row(0).find(" FOO "), std::string::npos) << net.Row(0);
  EXPECT_EQ(net.Text(3, 1, 6), "Num___");

}

TEST_F(ReadingLoopsTest, TheMainMenuReadsOnWithoutAList) {
  OneBoardAndAnother();
  // On from BAR (item 4): its note at once.
  keys().AddExtended(kDown);
  keys().AddExtended(kRight);
  keys().AddChar(' ');
  EXPECT_THROW(MainMenu(app()), platform::ScriptExhausted);
  EXPECT_NE(net.Screen().find("Note 7(BAR)"), std::string::npos) << net.Screen();
  // Past the last article the menu comes back with the topics selected.
  keys().AddExtended(kDown);
  keys().AddExtended(kRight);
  keys().AddChar(' ');
  keys().AddChar(' ');
  EXPECT_THROW(MainMenu(app()), platform::ScriptExhausted);
  EXPECT_EQ(net.terminal->Attribute(27, 2), app().settings.boxalready ^ app().settings.boardcursor);
  EXPECT_NE(net.Screen().find("<BAR>"), std::string::npos);
}

}  // namespace
}  // namespace tavi
