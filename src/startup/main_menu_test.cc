#include "startup/main_menu.h"

#include <gtest/gtest.h>

#include "config/key_binding_parser.h"
#include "config/key_table.h"
#include "config/nets.h"
#include "startup/net_control.h"
#include "testing/app_fixture.h"

namespace tavi {
namespace {

TEST(MainMenuGridTest, AtLeastThreeColumnsAndAsFewAsFit) {
  struct Case {
    int items, last_row, columns, width;
  } cases[] = {
      {43, 24, 3, 24},   // 40 boards: 2 columns would do, 3 are used
      {103, 24, 5, 14},  // 100 boards
      {3, 24, 3, 24},
      {67, 24, 4, 18},
      {60, 19, 4, 18},   // an 80x20 terminal
      {275, 24, 13, 5},  // 255 boards and 17 boxes
  };
  // The edges worked out: 67 items are one more than 3 columns of 22 rows hold, so they take 4.
  // With last_row 19 there are 17 rows, and 60 items need 76 / 17 = 4 columns.
  for (const auto& c : cases) {
    MenuGrid grid = MainMenuGrid(c.items, c.last_row);
    EXPECT_EQ(grid.columns, c.columns) << c.items;
    EXPECT_EQ(grid.width, c.width) << c.items;
  }
}

TEST(MainMenuGridTest, ItemTextIsCutToTheColumn) {
  EXPECT_EQ(MenuItemText("ABCDEFGHIJKLMNOPQRST", 14), "<ABCDEFGHIJKL>");
  EXPECT_EQ(MenuItemText("PC98 FREE", 24), "<PC98>");
  // The cut counts columns, not characters: six double-width characters fill the 12 columns left
  // between the brackets.
  EXPECT_EQ(MenuItemText("会議室の名前です", 14), "<会議室の名前>");
  EXPECT_EQ(MenuItemText("config", 24), "<config>");
}

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    SetDefaultBindings(app().settings.bindings);
    app().settings.netname = "テスト";
  }
  App& app() { return screen_.app; }

  // Boards B00.. with one article each; the articles of `fresh` boards are
  // dated after lastlogin.
  void MakeIndex(int boards, std::initializer_list<int> fresh = {}) {
    // lastlogin lies between the two dates used, 500 and 2000, so only the `fresh` boards count as
    // new. The flags are computed last because the menu colours its boards by them, and they must
    // cover the articles just added. Without boxes, board b is menu item 3 + b.
    logindex::LogIndex& index = app().log_index;
    index.Allocate(512, 8, 8);
    app().settings.lastlogin = 1000;
    for (int b = 0; b < boards; ++b) {
      index.AddLoadedBoard((b < 10 ? "B0" : "B") + std::to_string(b));
      logindex::ArticleRecord& a = index.NextArticle();
      a.set_board(static_cast<uint8_t>(b));
      a.set_note(1);
      a.set_date(std::find(fresh.begin(), fresh.end(), b) != fresh.end() ? 2000 : 500);
      index.AddArticle();
    }
    index.ComputeNewFlags(app().settings.lastlogin);
  }

  // Runs the menu until the key script is used up.
  void RunUntilKeysEnd() {
    EXPECT_THROW(MainMenu(app()), platform::ScriptExhausted);
  }

  uint16_t AttributeAt(int column, int row) { return screen_.terminal->Attribute(column, row); }

  AppFixture screen_;
};

TEST_F(MainMenuTest, FortyBoardsInThreeColumnsColouredByWhatIsNew) {
  MakeIndex(40, {4});
  RunUntilKeysEnd();
  const Settings& s = app().settings;
  EXPECT_EQ(s.boardsperline, 3);
  // With a width of 24, the three columns start at 3, 27 and 51.
  EXPECT_EQ(screen_.Text(3, 2, 8), "<config>");
  EXPECT_EQ(screen_.Text(27, 2, 8), "<topics>");
  EXPECT_EQ(screen_.Text(51, 2, 7), "<mails>");
  // Board 4 is item 7: row 4, second column.
  EXPECT_EQ(screen_.Text(27, 4, 5), "<B04>");
  EXPECT_EQ(AttributeAt(27, 4), s.boardyet);
  // Item 6, which is board 3: its only article is older than lastlogin.
  EXPECT_EQ(AttributeAt(3, 4), s.boardalready);
  // The selected item carries the cursor.
  EXPECT_EQ(AttributeAt(3, 2), s.boxalready ^ s.boardcursor);
  EXPECT_EQ(AttributeAt(27, 2), s.boxalready);
}

TEST_F(MainMenuTest, MailsAndTopicsBlinkWhenOneIsNew) {
  MakeIndex(1);
  logindex::LogIndex& index = app().log_index;
  // These dates are measured against the lastlogin of 1000 that MakeIndex has set, so it has to
  // run first.
  index.NextMail().set_date(500);
  index.AddMail();
  index.NextTopic().set_date(2000);
  index.AddTopic();
  RunUntilKeysEnd();
  EXPECT_EQ(AttributeAt(27, 2), app().settings.boxyet);      // topics: one is new
  EXPECT_EQ(AttributeAt(51, 2), app().settings.boxalready);  // mails: none is
}

TEST_F(MainMenuTest, HundredBoardsInFiveColumns) {
  MakeIndex(100);
  RunUntilKeysEnd();
  EXPECT_EQ(app().settings.boardsperline, 5);
  // 103 items make columns of 14, so item 1 starts at 17 instead of 27.
  EXPECT_EQ(screen_.Text(3 + 14, 2, 8), "<topics>");
}

TEST_F(MainMenuTest, CursorMovesWithinTheGrid) {
  MakeIndex(5);  // 8 items: rows of 3, 3 and 2
  // The cursor goes 0, 3, 6, stays at 6, then goes to 7 and stays there.
  auto* keys = screen_.terminal;
  keys->AddExtended(kDown);
  keys->AddExtended(kDown);
  keys->AddExtended(kDown);  // no row below item 6 in its column
  keys->AddExtended(kRight);
  keys->AddExtended(kRight);  // item 7 is the last
  RunUntilKeysEnd();
  const Settings& s = app().settings;
  EXPECT_EQ(screen_.Text(27, 4, 5), "<B04>");
  EXPECT_EQ(AttributeAt(27, 4), s.boardalready ^ s.boardcursor);
  EXPECT_EQ(AttributeAt(3, 2), s.boxalready);
}

// A resize redraws the menu at once at the new size, its grid laid out
// again, the same item selected.
TEST_F(MainMenuTest, ResizeRedrawsTheMenuAtTheNewSize) {
  MakeIndex(100);
  auto* keys = screen_.terminal;
  keys->AddExtended(kRight);
  keys->AddExtended(kRight);  // item 2, <mails>
  keys->AddResize(20);
  RunUntilKeysEnd();
  // The 20 rows are numbered from 0, so the last is 19. That leaves 17 rows for items: 119 / 17 =
  // 7 columns of width 10, and <mails> moves to column 23.
  MenuGrid grid = MainMenuGrid(103, 19);
  ASSERT_EQ(screen_.terminal->presented_rows(), 20);
  EXPECT_EQ(screen_.terminal->Text(1, 19, 1), Utf8(u8"└"));
  EXPECT_EQ(app().settings.boardsperline, grid.columns);
  int column = 3 + 2 * grid.width;
  EXPECT_EQ(screen_.terminal->Text(column, 2, 7), "<mails>");
  const Settings& s = app().settings;
  EXPECT_EQ(AttributeAt(column, 2), s.boxalready ^ s.boardcursor);
}

TEST_F(MainMenuTest, EscapeLeavesOrAsksWithHesitate) {
  MakeIndex(2);
  screen_.terminal->AddChar(0x1B);
  MainMenu(app());  // returns: the net is left

  app().settings.hesitate = true;
  // Each MainMenu call starts on item 0 again, so one step right selects the topics.
  screen_.terminal->AddExtended(kRight);
  screen_.terminal->AddChar(0x1B);
  screen_.terminal->AddChar('n');
  RunUntilKeysEnd();
  // Still in the menu, drawn again with the same item selected.
  EXPECT_EQ(AttributeAt(27, 2), app().settings.boxalready ^ app().settings.boardcursor);
  screen_.terminal->AddChar(0x1B);
  screen_.terminal->AddChar('y');
  MainMenu(app());
}

TEST_F(MainMenuTest, AnnouncesOnKtxascAreNotSupported) {
  MakeIndex(1);
  app().settings.dialect = &DialectOf(UpSystem::KTXasc);
  screen_.terminal->AddExtended(kRight);
  screen_.terminal->AddChar('\r');
  RunUntilKeysEnd();
  EXPECT_EQ(screen_.Text(27, 2, 11), "<announces>");
  std::string all;
  for (int row = 0; row < 25; ++row) all += screen_.Row(row);
  EXPECT_NE(all.find(Utf8(u8"未対応です")), std::string::npos);
}

TEST_F(MainMenuTest, EnterOnABoxRunsItsCommandAfterFlushingThePad) {
  MakeIndex(1);
  app().settings.box.push_back({"便利", "touch /made"});
  app().settings.padname = "/pad";
  screen_.test.env.AddFile("/pad", "*R\r\nBOARD\r\n1\r\n");
  // A header left here stands for earlier pad writing; finding it empty after the run shows that
  // the pad was flushed.
  app().pad_state.last_header = "*R";
  // The box is item 3: first column of the second row.
  screen_.terminal->AddExtended(kDown);
  screen_.terminal->AddChar('\r');
  RunUntilKeysEnd();
  ASSERT_EQ(screen_.test.env.commands_run().size(), 1u);
  EXPECT_EQ(screen_.test.env.commands_run()[0], "touch /made");
  EXPECT_TRUE(app().pad_state.last_header.empty());
  EXPECT_EQ(screen_.Text(3, 3, 6), Utf8(u8"<便利>"));
}

}  // namespace
}  // namespace tavi

namespace tavi {
namespace {

// The status box waits for a key, which closes it: the menu is drawn again
// at once, so nothing of the box stays under what the next key shows.
TEST_F(MainMenuTest, TheStatusBoxGoesWithTheKeyThatClosesIt) {
  MakeIndex(2);
  screen_.terminal->AddChar('!');
  RunUntilKeysEnd();
  std::string with_box;
  for (int row = 0; row < 25; ++row) with_box += screen_.terminal->Row(row) + "\n";
  EXPECT_NE(with_box.find("historyseq"), std::string::npos) << with_box;
  screen_.terminal->AddChar('!');
  screen_.terminal->AddChar(' ');  // closes the box
  screen_.terminal->AddChar('?');
  RunUntilKeysEnd();
  std::string after;
  for (int row = 0; row < 25; ++row) after += screen_.terminal->Row(row) + "\n";
  EXPECT_EQ(after.find("historyseq"), std::string::npos) << after;
  EXPECT_NE(after.find(Utf8(u8"シーケンサの設定")), std::string::npos) << after;
  // The selection is kept and moves on with the next key.
  screen_.terminal->AddExtended(kRight);
  screen_.terminal->AddChar('!');
  screen_.terminal->AddChar(' ');
  screen_.terminal->AddExtended(kRight);
  RunUntilKeysEnd();
  EXPECT_EQ(screen_.Row(9).find("historyseq"), std::string::npos);
  EXPECT_EQ(AttributeAt(51, 2), app().settings.boxalready ^ app().settings.boardcursor);
}

// The bottom border says how to open, leave and get help; "q" leaves as ESC
// does.
TEST_F(MainMenuTest, TheGuideSaysHowToLeaveAndQLeaves) {
  MakeIndex(2);
  screen_.terminal->AddChar('q');
  MainMenu(app());
  EXPECT_EQ(screen_.terminal->keys_left(), 0u);
  EXPECT_NE(screen_.terminal->Row(24).find(Utf8(u8" Enter 開く  ESC/q 終了  F1 ヘルプ ")),
            std::string::npos)
      << screen_.terminal->Row(24);
}

TEST_F(MainMenuTest, AChangedConfigurationReopensTheNet) {
  TestApp& t = screen_.test;
  t.SetConfig("config vi (file)\nnetid pc\nnetname before\nlogdir /log\n");
  t.env.AddDirectory("/log");
  t.env.AddFile("/log/pc0610.log", "");
  app().paths.config_file = "/tavi/tavi.cfg";
  app().net_argument = "pc";
  ReadGlobalSettings(app());
  ConfigReading reading{app().env, app().paths, app().settings, app().line};
  ReadNetSettings(reading, "pc");
  MakeIndex(1);
  t.env.OnCommand([&](std::string_view) {
    t.env.AddFile("/tavi/tavi.cfg", "config vi (file)\nnetid pc\nnetname after\nlogdir /log\n");
    return 0;
  });
  screen_.terminal->AddChar('\r');  // on "config"
  // The menu hands the reopening to the net control.
  EXPECT_EQ(MainMenu(app()), MenuExit::kReopen);
  EXPECT_EQ(app().settings.netname, "before");
  ReopenNet(app());
  RunUntilKeysEnd();
  EXPECT_EQ(t.env.commands_run(), (std::vector<std::string>{"vi /tavi/tavi.cfg"}));
  EXPECT_EQ(app().settings.netname, "after");
  EXPECT_NE(screen_.Row(0).find("after"), std::string::npos) << screen_.Row(0);
}

}  // namespace
}  // namespace tavi
