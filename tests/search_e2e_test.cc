// The search in a real terminal: from the main menu over the whole net,
// a hit opened in its reader at the first match (shown in reverse), back to
// the hits and to the menu, and a second search that replaces the first.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_program.h"
#include "tmux_session.h"

namespace tavi::testing {
namespace {

struct SearchE2eTest : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::create_directory(home.path() + "/logs");
    std::string loggen = std::filesystem::path(TAVI_BINARY).parent_path() / "tavi_loggen";
    std::string generate = loggen + " --dir " + home.path() +
                           "/logs --netid demo --seed 2 --days 1 --boards 2 --articles 6"
                           " --mails 3 --topics 2 --host-forms >/dev/null";
    ASSERT_EQ(std::system(generate.c_str()), 0);
    home.Write("tavi.cfg", "savertime 0\r\nnetid demo\r\nnetname demo-net\r\nlogdir " +
                               home.path() + "/logs/\r\nidxdir " + home.path() + "/\r\n");
  }
  // Types a text into the prompt one key at a time, each shown before the
  // next is sent, and Enter.
  void Answer(TmuxSession& tmux, const std::string& text) {
    for (char c : text) {
      std::string before = tmux.ScreenText();
      tmux.SendKeys(ShellQuote(std::string(1, c)));
      ASSERT_TRUE(WaitForChange(tmux, before)) << c;
    }
    Key(tmux, "Enter");
  }
  TempDir home;
};

// The first cell of each list row, up to its first blank.
std::vector<std::string> Wheres(TmuxSession& tmux) {
  std::vector<std::string> wheres;
  for (const std::string& row : ListRows(tmux)) {
    if (row.empty() || row[0] == ' ') break;
    wheres.push_back(row.substr(0, row.find(' ')));
  }
  return wheres;
}

TEST_F(SearchE2eTest, SearchFromTheMenuOpenAHitComeBackAndSearchAgain) {
  TmuxSession tmux(80, 25, home.path());
  tmux.Start({TAVI_BINARY, "demo"}, {"TAVIHOME=" + home.path()});
  ASSERT_TRUE(tmux.WaitFor("<GENERAL>")) << tmux.ScreenText();

  // "fep" in lower-case half-width finds the full-width ＦＥＰ.
  Key(tmux, "/");
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"検索"))) << tmux.ScreenText();
  Answer(tmux, "fep");
  ASSERT_TRUE(tmux.WaitFor("Where___ Num_____ Writer")) << tmux.ScreenText();
  EXPECT_NE(tmux.Screen()[0].find(Utf8(u8"検索 fep")), std::string::npos) << tmux.Screen()[0];
  std::vector<std::string> wheres = Wheres(tmux);
  ASSERT_FALSE(wheres.empty()) << tmux.ScreenText();
  EXPECT_EQ(wheres[0], "GENERAL");
  EXPECT_EQ(wheres.back(), Utf8(u8"トピック"));
  EXPECT_NE(ListRows(tmux)[0].find(Utf8(u8"ＦＥＰ")), std::string::npos) << ListRows(tmux)[0];
  EXPECT_NE(std::find(wheres.begin(), wheres.end(), "GENERAL"), wheres.end()) << tmux.ScreenText();

  // The article, with the matching line first below its header (the
  // five lines down to the blank one after the author's), reversed.
  Key(tmux, "Enter");
  ASSERT_TRUE(tmux.WaitFor("[ BASENOTE")) << tmux.ScreenText();
  std::vector<std::string> shown = tmux.Screen();
  EXPECT_EQ(shown[0].rfind("Note ", 0), 0u) << tmux.ScreenText();
  EXPECT_EQ(shown[3].rfind("Bytes: ", 0), 0u) << tmux.ScreenText();
  EXPECT_EQ(shown[5].rfind(Utf8(u8"ＦＥＰ"), 0), 0u) << tmux.ScreenText();
  std::vector<std::string> styled = tmux.Screen(true);
  ASSERT_GT(styled.size(), 5u);
  EXPECT_NE(styled[5].find("\x1b[7m"), std::string::npos) << styled[5];

  // ESC: the hits again; ESC: the menu.
  Key(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("Where___ Num_____ Writer")) << tmux.ScreenText();
  Key(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("<GENERAL>")) << tmux.ScreenText();

  // A second search: its own hits.
  Key(tmux, "/");
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"検索"))) << tmux.ScreenText();
  Answer(tmux, "photo.lzh");
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"検索 photo.lzh"))) << tmux.ScreenText();
  EXPECT_EQ(Wheres(tmux), std::vector<std::string>{Utf8(u8"メール")}) << tmux.ScreenText();
  Key(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("<GENERAL>")) << tmux.ScreenText();
  Key(tmux, "Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

}  // namespace
}  // namespace tavi::testing
