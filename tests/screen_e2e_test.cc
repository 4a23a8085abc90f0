// The screen on a real terminal: the built tavi in tmux, driven by keys.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <memory>

#include "run_program.h"
#include "tmux_session.h"

namespace tavi::testing {
namespace {

// Three nets with Japanese display names (the literals are Shift-JIS).
const std::string kThreeNets =
    "savertime 0\r\n"
    "netid aaa\r\nnetname 日本語ネット\r\n"
    "netid bbb\r\nnetname 二番目の会議室\r\n"
    "netid ccc\r\nnetname ３番\r\n";

struct E2eTest : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }
  std::vector<std::string> Env() { return {"TAVIHOME=" + home.path()}; }
  // tavi with `config` in a terminal of columns x rows.
  std::unique_ptr<TmuxSession> StartTavi(const std::string& config, int columns = 80,
                                         int rows = 25) {
    home.Write("tavi.cfg", config);
    auto tmux = std::make_unique<TmuxSession>(columns, rows, home.path());
    tmux->Start({TAVI_BINARY}, Env());
    return tmux;
  }
  TempDir home;
};

// The terminal is the user's again: the screen from before, the cursor shown,
// no alternate screen, no application keypad.
void ExpectTerminalRestored(TmuxSession& tmux) {
  EXPECT_TRUE(tmux.WaitFor("exit="));
  EXPECT_NE(tmux.ScreenText().find("before"), std::string::npos) << tmux.ScreenText();
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
  EXPECT_EQ(tmux.Format("#{keypad_cursor_flag}"), "0");
}

TEST_F(E2eTest, NetChooserIn80x25) {
  auto session = StartTavi(kThreeNets);
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"ネット選択"))) << tmux.ScreenText();
  std::vector<std::string> lines = tmux.Screen();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0].rfind(Utf8(u8" ┌─ ネット選択 ─"), 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(Utf8(u8" TＡVi  0.Z00A ─┐")), std::string::npos) << lines[0];
  EXPECT_EQ(lines[24].rfind(Utf8(u8" └"), 0), 0u) << lines[24];
  int first = LineOf(lines, Utf8(u8"│ 日本語ネット"));
  EXPECT_EQ(first, 10);  // f = (24 - 3) / 2
  EXPECT_EQ(LineOf(lines, Utf8(u8"│ 二番目の会議室 │")), 11);
  EXPECT_EQ(LineOf(lines, Utf8(u8"│ ３番")), 12);

  // The highlight (reverse) moves down with the cursor key.
  EXPECT_EQ(ReversedLine(tmux), 10);
  tmux.SendKeys("Down");
  EXPECT_TRUE(WaitForReversedLine(tmux, 11));

  tmux.SendKeys("Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
  ExpectTerminalRestored(tmux);
}

TEST_F(E2eTest, NetChooserIn80x20) {
  auto session = StartTavi(kThreeNets, 80, 20);
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"３番"))) << tmux.ScreenText();
  std::vector<std::string> lines = tmux.Screen();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[19].rfind(Utf8(u8" └─"), 0), 0u) << lines[19];
  EXPECT_NE(lines[19].find(Utf8(u8"─┘")), std::string::npos) << lines[19];
  EXPECT_EQ(LineOf(lines, Utf8(u8"日本語ネット")), 8);  // f = (19 - 3) / 2
  tmux.SendKeys("Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
  ExpectTerminalRestored(tmux);
}

// A terminal in the C or POSIX locale (LC_ALL, or LANG alone) is taken as
// UTF-8: the screen shows its Japanese text, and keys still move.
TEST_F(E2eTest, PlainAsciiLocaleShowsTheScreenAsUtf8) {
  home.Write("tavi.cfg", kThreeNets);
  const std::vector<std::vector<std::string>> locales = {
      {"LC_ALL=C"}, {"LC_ALL=POSIX"}, {"LC_ALL=", "LANG=C"}};
  for (const std::vector<std::string>& locale : locales) {
    TmuxSession tmux(80, 25, home.path());
    std::vector<std::string> env = Env();
    env.insert(env.end(), locale.begin(), locale.end());
    tmux.Start({TAVI_BINARY}, env);
    ASSERT_TRUE(tmux.WaitFor(Utf8(u8"│ ３番"))) << locale.back() << "\n" << tmux.ScreenText();
    std::vector<std::string> lines = tmux.Screen();
    EXPECT_EQ(lines[0].rfind(Utf8(u8" ┌─ ネット選択 ─"), 0), 0u) << lines[0];
    EXPECT_EQ(LineOf(lines, Utf8(u8"│ 日本語ネット")), 10) << locale.back();
    EXPECT_EQ(ReversedLine(tmux), 10);
    tmux.SendKeys("Down");
    EXPECT_TRUE(WaitForReversedLine(tmux, 11)) << locale.back();
    tmux.SendKeys("Escape");
    EXPECT_EQ(tmux.WaitForExit(), 0);
    ExpectTerminalRestored(tmux);
  }
}

// Too narrow to start in: the size needed is shown until ESC gives up.
TEST_F(E2eTest, TooNarrowTerminalIsRefusedCleanly) {
  auto session = StartTavi(kThreeNets, 79, 25);
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"80 桁 × 20 行以上が必要です"))) << tmux.ScreenText();
  tmux.SendKeys("Escape");
  EXPECT_EQ(tmux.WaitForExit(), 1);
  ExpectTerminalRestored(tmux);
  EXPECT_NE(tmux.ScreenText().find(Utf8(u8"80 桁 × 20 行以上が必要です (いまは 79 桁 × 25 行)")),
            std::string::npos)
      << tmux.ScreenText();
}

TEST_F(E2eTest, ChoosingANetComesBackToTheChooser) {
  auto session = StartTavi(kThreeNets);
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"ネット選択")));
  // One key at a time: keys typed ahead of the one read are dropped.
  tmux.SendKeys("Down");
  ASSERT_TRUE(WaitForReversedLine(tmux, 11));
  tmux.SendKeys("Down");
  ASSERT_TRUE(WaitForReversedLine(tmux, 12));
  // The net has no log yet: the scan says where it looked and what names
  // it takes; a key, and the net's main menu opens.
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"ログがみつかりません。読んだディレクトリ: ./"))) << tmux.ScreenText();
  EXPECT_NE(tmux.ScreenText().find(Utf8(u8"名前が ccc で始まり")), std::string::npos);
  tmux.SendKeys("Space");
  // Leaving the menu opens the chooser again on the net left.
  ASSERT_TRUE(tmux.WaitFor("<config>")) << tmux.ScreenText();
  tmux.SendKeys("Escape");
  EXPECT_TRUE(WaitForReversedLine(tmux, 12));
  tmux.SendKeys("Up");
  EXPECT_TRUE(WaitForReversedLine(tmux, 11));
  tmux.SendKeys("Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
  ExpectTerminalRestored(tmux);
}

TEST_F(E2eTest, ControlSequencesInTextArePlaceholders) {
  // Names holding ESC [ 2 J and the sequence that leaves the alternate
  // screen, as a log line could (";" would start a comment here).
  auto session = StartTavi(
      "netid aaa\r\nnetname x\x1b[2Jy\r\n"
      "netid bbb\r\nnetname \x1b[?1049l\x07z\r\n");
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"ネット選択"))) << tmux.ScreenText();
  std::string screen = tmux.ScreenText();
  const std::string clear = Utf8(u8"x␛[2Jy"), leave = Utf8(u8"␛[?1049l␇z");
  EXPECT_NE(screen.find(clear), std::string::npos) << screen;
  EXPECT_NE(screen.find(leave), std::string::npos) << screen;
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "1");
  tmux.SendKeys("Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(E2eTest, FatalErrorInsideANetRestoresTheTerminalFirst) {
  auto session = StartTavi(kThreeNets + "highspeed On\r\n");  // an error in net ccc
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"ネット選択")));
  tmux.SendKeys("Up");  // from the first net up to the last
  ASSERT_TRUE(WaitForReversedLine(tmux, 12));
  tmux.SendKeys("Enter");
  EXPECT_EQ(tmux.WaitForExit(), 1);
  ExpectTerminalRestored(tmux);
  std::vector<std::string> lines = tmux.Screen();
  int before = LineOf(lines, "before");
  int message = LineOf(lines, Utf8(u8"tavi.cfg 行 8: "));
  EXPECT_GE(before, 0);
  EXPECT_GT(message, before) << tmux.ScreenText();
}

TEST_F(E2eTest, RedirectedOutputStreamsDoNotCarryTheScreen) {
  home.Write("tavi.cfg", kThreeNets);
  TmuxSession tmux(80, 25, home.path());
  std::string out = home.path() + "/out", err = home.path() + "/err";
  tmux.Start({"sh", "-c", std::string(TAVI_BINARY) + " >" + out + " 2>" + err}, Env());
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"ネット選択"))) << tmux.ScreenText();
  tmux.SendKeys("Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
  ExpectTerminalRestored(tmux);
  EXPECT_EQ(std::filesystem::file_size(out), 0u);
  EXPECT_EQ(std::filesystem::file_size(err), 0u);
}

TEST_F(E2eTest, TerminatedProgramStillRestoresTheTerminal) {
  auto session = StartTavi(kThreeNets);
  TmuxSession& tmux = *session;
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"ネット選択")));
  // The pane runs sh, whose one child is tavi.
  std::string shell = tmux.Format("#{pane_pid}");
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  pid_t tavi = 0;
  ASSERT_TRUE(children >> tavi);
  ASSERT_EQ(kill(tavi, SIGTERM), 0);
  EXPECT_EQ(tmux.WaitForExit(), 128 + SIGTERM);
  ExpectTerminalRestored(tmux);
}

TEST_F(E2eTest, WithoutATerminal) {
  home.Write("tavi.cfg", kThreeNets);
  ProgramRun run = RunProgram({}, {"TAVIHOME=" + home.path(), "LC_ALL=C.UTF-8"});
  EXPECT_EQ(run.err, Utf8(u8"端末がないため画面を表示できません\n"));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.exit_code, 1);
}

}  // namespace
}  // namespace tavi::testing

// A terminal resized under the running program: the screen drawn again at
// once at the new size; below 80 x 20 one centred line saying the size
// needed, until the terminal is large enough again and the screen comes back
// as it was; a key typed meanwhile is not lost.
namespace tavi::testing {
namespace {

struct ResizeTest : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    home.Write("tavi.cfg", kThreeNets);
    tmux = std::make_unique<TmuxSession>(80, 25, home.path());
    tmux->Start({TAVI_BINARY}, {"TAVIHOME=" + home.path()});
    ASSERT_TRUE(tmux->WaitFor(Utf8(u8"│ ３番"))) << tmux->ScreenText();
  }
  // Waits until the pane has the size and `text` stands on line `row` of
  // it (any line for -1): what the program has drawn for that size.
  bool WaitForSize(int columns, int rows, const std::string& text, int row = -1) {
    std::string size = std::to_string(columns) + "x" + std::to_string(rows);
    for (int i = 0; i < 250; ++i) {
      if (tmux->Format("#{pane_width}x#{pane_height}") == size) {
        std::vector<std::string> lines = tmux->Screen();
        int at = LineOf(lines, text);
        if (static_cast<int>(lines.size()) == rows && at >= 0 && (row < 0 || at == row)) return true;
      }
      usleep(20 * 1000);
    }
    return false;
  }
  TempDir home;
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(ResizeTest, GrowingDrawsTheScreenAtOnceAtTheNewSize) {
  tmux->SendKeys("Down");
  ASSERT_TRUE(WaitForReversedLine(*tmux, 11));
  tmux->Resize(100, 31);
  ASSERT_TRUE(WaitForSize(100, 31, Utf8(u8"│ 日本語ネット"), 13)) << tmux->ScreenText();
  std::vector<std::string> lines = tmux->Screen();
  ASSERT_EQ(lines.size(), 31u);
  // The frame's bottom on the new last row, the chooser at the new centre
  // (f = (30 - 3) / 2), the selection kept.
  EXPECT_EQ(lines[30].rfind(Utf8(u8" └─"), 0), 0u) << lines[30];
  EXPECT_EQ(LineOf(lines, Utf8(u8"│ 日本語ネット")), 13) << tmux->ScreenText();
  EXPECT_TRUE(WaitForReversedLine(*tmux, 14));
  tmux->Resize(80, 20);
  ASSERT_TRUE(WaitForSize(80, 20, Utf8(u8"│ 日本語ネット"), 8)) << tmux->ScreenText();
  lines = tmux->Screen();
  EXPECT_EQ(lines[19].rfind(Utf8(u8" └─"), 0), 0u) << lines[19];
  EXPECT_EQ(LineOf(lines, Utf8(u8"│ 日本語ネット")), 8) << tmux->ScreenText();
  EXPECT_TRUE(WaitForReversedLine(*tmux, 9));
  tmux->SendKeys("Escape");
  EXPECT_EQ(tmux->WaitForExit(), 0);
}

TEST_F(ResizeTest, TooSmallShowsTheSizeNeededAndKeepsWhatIsTyped) {
  tmux->SendKeys("Down");
  ASSERT_TRUE(WaitForReversedLine(*tmux, 11));
  tmux->Resize(60, 15);
  const std::string needed = Utf8(u8"80 桁 × 20 行以上が必要です");
  ASSERT_TRUE(WaitForSize(60, 15, needed)) << tmux->ScreenText();
  std::vector<std::string> lines = tmux->Screen();
  ASSERT_EQ(lines.size(), 15u);
  // One line, in the middle, and nothing else.
  int row = LineOf(lines, needed);
  EXPECT_EQ(row, 7) << tmux->ScreenText();
  for (int i = 0; i < 15; ++i) {
    if (i == row) continue;
    EXPECT_EQ(lines[i].find_first_not_of(' '), std::string::npos) << i << ": " << lines[i];
  }
  // Centred: the line is 27 columns wide on this terminal ("×" is narrow).
  EXPECT_EQ(lines[row].find_first_not_of(' '), (60u - 27u) / 2) << lines[row];

  // A key typed now is kept for when the screen can be seen again.
  tmux->SendKeys("Down");
  usleep(200 * 1000);
  EXPECT_NE(tmux->ScreenText().find(needed), std::string::npos);
  // Still too small in one direction: the line tells the size now.
  tmux->Resize(80, 19);
  ASSERT_TRUE(WaitForSize(80, 19, Utf8(u8"(いまは 80 桁 × 19 行)"))) << tmux->ScreenText();

  tmux->Resize(80, 25);
  ASSERT_TRUE(WaitForSize(80, 25, Utf8(u8"│ 日本語ネット"), 10)) << tmux->ScreenText();
  lines = tmux->Screen();
  EXPECT_EQ(lines[0].rfind(Utf8(u8" ┌─ ネット選択 ─"), 0), 0u) << lines[0];
  EXPECT_EQ(lines[24].rfind(Utf8(u8" └"), 0), 0u) << lines[24];
  EXPECT_EQ(LineOf(lines, Utf8(u8"│ 日本語ネット")), 10);
  EXPECT_EQ(tmux->ScreenText().find(needed), std::string::npos);
  // The Down typed while it was small has moved the selection on.
  EXPECT_TRUE(WaitForReversedLine(*tmux, 12));
  tmux->SendKeys("Escape");
  EXPECT_EQ(tmux->WaitForExit(), 0);
}

// A key typed while the screen cannot be seen waits for it: ESC ends the
// program only once the terminal is large enough again.
TEST_F(ResizeTest, AKeyTypedWhileTooSmallActsOnlyWhenTheScreenIsBack) {
  tmux->Resize(70, 25);
  const std::string needed = Utf8(u8"80 桁 × 20 行以上が必要です");
  ASSERT_TRUE(WaitForSize(70, 25, needed)) << tmux->ScreenText();
  tmux->SendKeys("Escape");
  usleep(300 * 1000);
  EXPECT_NE(tmux->ScreenText().find(needed), std::string::npos) << tmux->ScreenText();
  EXPECT_EQ(tmux->ScreenText().find("exit="), std::string::npos);
  tmux->Resize(80, 25);
  EXPECT_EQ(tmux->WaitForExit(), 0);
}

// Started in a terminal smaller than 80 x 20: the same centred line as a
// resize shows, until the terminal is large enough; then the screen. (ESC
// instead ends the program: E2eTest.TooNarrowTerminalIsRefusedCleanly.)
TEST(StartTooSmallTest, WaitsUntilTheTerminalIsLargeEnough) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const std::string needed = Utf8(u8"80 桁 × 20 行以上が必要です");
  TempDir home;
  home.Write("tavi.cfg", kThreeNets);
  TmuxSession tmux(60, 15, home.path());
  tmux.Start({TAVI_BINARY}, {"TAVIHOME=" + home.path()});
  ASSERT_TRUE(tmux.WaitFor(needed)) << tmux.ScreenText();
  EXPECT_EQ(LineOf(tmux.Screen(), needed), 7) << tmux.ScreenText();
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"│ ３番"))) << tmux.ScreenText();
  EXPECT_EQ(tmux.ScreenText().find(needed), std::string::npos);
  tmux.SendKeys("Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

}  // namespace
}  // namespace tavi::testing
