// A net opened in a real terminal: the scan, the main menu, child processes
// started from it with and without memory swapping, and the exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "run_program.h"
#include "tmux_session.h"

namespace tavi::testing {
namespace {

std::string LogGenerator() {
  return std::filesystem::path(TAVI_BINARY).parent_path() / "tavi_loggen";
}

struct NetE2eTest : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::create_directory(home.path() + "/logs");
    std::string generate = LogGenerator() + " --dir " + home.path() +
                           "/logs --netid demo --seed 3 --days 2 --boards 4 --articles 40"
                           " --mails 3 --topics 2 >/dev/null";
    ASSERT_EQ(std::system(generate.c_str()), 0);
  }
  std::unique_ptr<TmuxSession> StartTavi(const std::string& extra) {
    home.Write("tavi.cfg", "savertime 0\r\nnetid demo\r\nnetname demo-net\r\nlogdir " +
                               home.path() + "/logs\r\nidxdir " + home.path() + "\r\n" + extra);
    auto tmux = std::make_unique<TmuxSession>(80, 25, home.path());
    tmux->Start({TAVI_BINARY}, {"TAVIHOME=" + home.path()});
    return tmux;
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(home.path() + "/" + name); }
  TempDir home;
};

// Every menu item ("<name>") with the colour, blink and reverse it is shown
// in, read from the terminal's styled screen.
std::vector<std::string> MenuItems(TmuxSession& tmux) {
  std::vector<std::string> items;
  for (const std::string& row : tmux.Screen(true)) {
    int colour = 9;
    bool blink = false, reverse = false;
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i] == '\x1b' && i + 1 < row.size() && row[i + 1] == '[') {
        size_t end = row.find('m', i);
        if (end == std::string::npos) break;
        std::string codes = row.substr(i + 2, end - i - 2);
        size_t at = 0;
        while (at <= codes.size()) {
          size_t semi = codes.find(';', at);
          if (semi == std::string::npos) semi = codes.size();
          int code = codes.substr(at, semi - at).empty() ? 0 : std::stoi(codes.substr(at, semi - at));
          if (code == 0) colour = 9, blink = reverse = false;
          if (code == 5) blink = true;
          if (code == 7) reverse = true;
          if (code >= 30 && code <= 39) colour = code - 30;
          at = semi + 1;
        }
        i = end;
      } else if (row[i] == '<') {
        size_t close = row.find('>', i);
        items.push_back(row.substr(i, close - i + 1) + " colour " + std::to_string(colour) +
                        (blink ? " blink" : "") + (reverse ? " reverse" : ""));
      }
    }
  }
  return items;
}

TEST_F(NetE2eTest, MainMenuShowsBoardsWithNewArticles) {
  auto session = StartTavi("boardyet 赤\r\n");
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor("<config>")) << tmux.ScreenText();
  std::string screen = tmux.ScreenText();
  EXPECT_NE(screen.find("<topics>"), std::string::npos);
  EXPECT_NE(screen.find("<mails>"), std::string::npos);
  EXPECT_NE(screen.find("demo-net"), std::string::npos);
  // A fresh net: every board has new articles and is drawn in red.
  std::string styled;
  for (const auto& row : tmux.Screen(true)) styled += row;
  EXPECT_NE(styled.find("\x1b[31m<"), std::string::npos) << styled;
  EXPECT_TRUE(Exists("demotavi.idx"));
  // "!" shows the status box with the counts of the index over the menu.
  tmux.SendKeys("!");
  ASSERT_TRUE(tmux.WaitFor("historyseq :")) << tmux.ScreenText();
  screen = tmux.ScreenText();
  EXPECT_NE(screen.find("notes      : "), std::string::npos) << screen;
  EXPECT_NE(screen.find("mails      : 3"), std::string::npos) << screen;
  EXPECT_NE(screen.find("topics     : 2"), std::string::npos) << screen;
  // Any key closes the box (which stays drawn until the menu is drawn again:
  // there is no change to wait for); the next acts on the menu.
  Key(tmux, "Space");
  tmux.SendKeys("Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(NetE2eTest, BoxAndMenuCommandsRunAsChildProcesses) {
  const std::string h = home.path();
  auto session = StartTavi("box mk touch " + h + "/box-ran\r\n" +
                           "menu two echo one > " + h + "/m1 :echo two > " + h + "/m2\r\n");
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor("<mk>")) << tmux.ScreenText();
  std::vector<std::string> before = MenuItems(tmux);
  ASSERT_TRUE(KeyChangingScreen(tmux, "Down")) << tmux.ScreenText();
  tmux.SendKeys("Enter");
  for (int i = 0; i < 100 && !Exists("box-ran"); ++i) usleep(20 * 1000);
  EXPECT_TRUE(Exists("box-ran"));
  ASSERT_TRUE(tmux.WaitFor("<config>"));
  tmux.SendKeys("x");  // exec: the only menu entry runs at once, as a chain
  for (int i = 0; i < 100 && !Exists("m2"); ++i) usleep(20 * 1000);
  EXPECT_TRUE(Exists("m1"));
  EXPECT_TRUE(Exists("m2"));
  ASSERT_TRUE(tmux.WaitFor("<config>"));
  ASSERT_TRUE(KeyChangingScreen(tmux, "Up")) << tmux.ScreenText();
  EXPECT_EQ(MenuItems(tmux), before);
  tmux.SendKeys("Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(NetE2eTest, SwapFileLivesWhileTheChildRuns) {
  const std::string h = home.path();
  auto session = StartTavi("swaplevel 1\r\nswapname " + h + "/tavi.swp\r\n" +
                           "box sw test -s " + h + "/tavi.swp && touch " + h + "/seen\r\n");
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor("<sw>")) << tmux.ScreenText();
  std::vector<std::string> before = MenuItems(tmux);
  ASSERT_TRUE(KeyChangingScreen(tmux, "Down")) << tmux.ScreenText();
  tmux.SendKeys("Enter");
  for (int i = 0; i < 100 && !Exists("seen"); ++i) usleep(20 * 1000);
  EXPECT_TRUE(Exists("seen"));
  ASSERT_TRUE(tmux.WaitFor("<config>"));
  EXPECT_FALSE(Exists("tavi.swp"));
  ASSERT_TRUE(KeyChangingScreen(tmux, "Up")) << tmux.ScreenText();
  // The new flags were rebuilt: the colours are those from before.
  EXPECT_EQ(MenuItems(tmux), before);
  tmux.SendKeys("Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

}  // namespace
}  // namespace tavi::testing

namespace tavi::testing {
namespace {

// In a net: the main menu, then a prompt over the note list (the jump box),
// each drawn at once at the new size; the digits typed stay in the box.
TEST_F(NetE2eTest, MenuAndPromptAtANewSize) {
  auto session = StartTavi("");
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor("<config>")) << tmux.ScreenText();
  auto bottom_at = [&](int row) {
    for (int i = 0; i < 250; ++i) {
      std::vector<std::string> lines = tmux.Screen();
      if (static_cast<int>(lines.size()) == row + 1 && lines[row].rfind(Utf8(u8" └─"), 0) == 0) return true;
      usleep(20 * 1000);
    }
    return false;
  };
  tmux.Resize(100, 35);
  ASSERT_TRUE(bottom_at(34)) << tmux.ScreenText();
  EXPECT_NE(tmux.ScreenText().find("<config>"), std::string::npos);

  Key(tmux, "Down");
  Key(tmux, "Enter");
  ASSERT_TRUE(tmux.WaitFor("Num___ Res__")) << tmux.ScreenText();
  Key(tmux, "1");
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"ジャンプ"))) << tmux.ScreenText();
  Key(tmux, "2");
  tmux.Resize(80, 25);
  // The box's second line, the text typed, on row L / 2 = 12.
  bool moved = false;
  for (int i = 0; i < 250 && !moved; ++i) {
    std::vector<std::string> lines = tmux.Screen();
    moved = lines.size() == 25u && LineOf(lines, Utf8(u8"ジャンプ")) == 11 &&
            lines[12].find("12") != std::string::npos;
    if (!moved) usleep(20 * 1000);
  }
  EXPECT_TRUE(moved) << tmux.ScreenText();
  Key(tmux, "Escape");
  ASSERT_TRUE(bottom_at(24)) << tmux.ScreenText();
  EXPECT_EQ(tmux.ScreenText().find(Utf8(u8"ジャンプ")), std::string::npos) << tmux.ScreenText();
  EXPECT_NE(tmux.ScreenText().find("Num___ Res__"), std::string::npos);
  Key(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("<config>")) << tmux.ScreenText();
  Key(tmux, "Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(NetE2eTest, ReadingABoard) {
  // Articles longer than a page.
  std::filesystem::remove_all(home.path() + "/logs");
  std::string generate = LogGenerator() + " --dir " + home.path() +
                         "/logs --netid demo --seed 4 --days 2 --boards 3 --articles 60"
                         " --body-lines 40 --mails 2 --topics 2 >/dev/null";
  ASSERT_EQ(std::system(generate.c_str()), 0);
  auto session = StartTavi("");
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor("<GENERAL>")) << tmux.ScreenText();

  // The first board's note list.
  Key(tmux, "Down");
  Key(tmux, "Enter");
  ASSERT_TRUE(tmux.WaitFor("Num___ Res__ Openner____________ Title________")) << tmux.ScreenText();
  EXPECT_NE(tmux.Screen()[0].find(" GENERAL "), std::string::npos) << tmux.Screen()[0];
  // The first note whose base note was captured and that has responses.
  std::vector<std::string> rows = ListRows(tmux);
  int line = -1, note = 0, responses = 0;
  for (size_t i = 0; i < rows.size() && line < 0; ++i) {
    if (rows[i].size() < 13 || rows[i].find(Utf8(u8"(不明)")) != std::string::npos) continue;
    note = std::atoi(rows[i].substr(1, 5).c_str());
    responses = std::atoi(rows[i].substr(7, 5).c_str());
    if (note > 0 && responses > 0) line = static_cast<int>(i);
  }
  ASSERT_GE(line, 0) << tmux.ScreenText();
  for (int i = 0; i < line; ++i) Key(tmux, "Down");
  ASSERT_TRUE(WaitForReversedLine(tmux, line + 2)) << tmux.ScreenText();

  // The base note in the reader, its count of responses in the header.
  const std::string header = "Note " + std::to_string(note) + "(GENERAL)";
  char counted[32];
  std::snprintf(counted, sizeof counted, "[ BASENOTE with%4dRes ]", responses);
  Key(tmux, "Enter");
  ASSERT_TRUE(tmux.WaitFor(counted)) << tmux.ScreenText();
  std::vector<std::string> first_page = tmux.Screen();
  const int header_line = LineOf(first_page, header);
  EXPECT_GE(header_line, 0) << tmux.ScreenText();
  EXPECT_GE(LineOf(first_page, "Title: "), 0);
  EXPECT_GE(LineOf(first_page, "[space]"), 0);

  // A page on: the header stays, the text moves.
  std::string before = tmux.ScreenText();
  Key(tmux, "Space");
  ASSERT_TRUE(WaitForChange(tmux, before));
  ASSERT_TRUE(tmux.WaitFor(counted));
  std::vector<std::string> second_page = tmux.Screen();
  EXPECT_EQ(LineOf(second_page, header), header_line);
  auto body = [](const std::vector<std::string>& page) {
    std::string text;
    for (size_t i = 6; i + 2 < page.size(); ++i) text += page[i] + "\n";
    return text;
  };
  EXPECT_NE(body(second_page), body(first_page));

  // Enter: the next article, the note's first response.
  Key(tmux, "Enter");
  ASSERT_TRUE(tmux.WaitFor("[ RESPONSE:")) << tmux.ScreenText();
  char of[16];
  std::snprintf(of, sizeof of, " of%4d ]", responses);
  EXPECT_NE(tmux.ScreenText().find(of), std::string::npos) << tmux.ScreenText();
  EXPECT_EQ(LineOf(tmux.Screen(), header), header_line);

  // The response list of the note, on that response.
  Key(tmux, "t");
  ASSERT_TRUE(tmux.WaitFor("Res___ Author_____________ Subject________")) << tmux.ScreenText();
  EXPECT_NE(tmux.Screen()[0].find(" GENERAL " + std::to_string(note) + " "), std::string::npos)
      << tmux.Screen()[0];
  rows = ListRows(tmux);
  EXPECT_EQ(rows[0].substr(0, 6), "     0") << rows[0];
  EXPECT_NE(rows[0].find(">>  "), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find("Re :"), std::string::npos) << rows[1];
  EXPECT_TRUE(WaitForReversedLine(tmux, 3));

  // Back in the reader on the same response, then the note list on the
  // note, the main menu, and out.
  Key(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("[ RESPONSE:")) << tmux.ScreenText();
  EXPECT_NE(tmux.ScreenText().find(of), std::string::npos);
  Key(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("Num___ Res__")) << tmux.ScreenText();
  EXPECT_TRUE(WaitForReversedLine(tmux, line + 2)) << tmux.ScreenText();
  Key(tmux, "Escape");
  ASSERT_TRUE(tmux.WaitFor("<config>")) << tmux.ScreenText();
  Key(tmux, "Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
  EXPECT_FALSE(Exists("logs/demopad."));
}

}  // namespace
}  // namespace tavi::testing
