// The first hour of a new user, as the README and the manual page lead it:
// tavi --demo, then tavi --init for the user's own net and reading it, a
// mistyped net id, leaving with "q", the status box and the input box's
// help. The real binary, in a real terminal under tmux where there is a
// screen, one key at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_program.h"
#include "tmux_session.h"

namespace tavi::testing {
namespace {

namespace fs = std::filesystem;

// Shift-JIS, as every narrow literal of the program and its tests is.
const std::string kLog =
    "Note 1(GENERAL)\r\n[ BASENOTE ]\r\nFrom : PCS00001 (たろう)\r\nSubject: はじめまして\r\n"
    "Date : 95/06/10 12:00:00\r\nよろしく\r\n";

std::string Content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct FirstHourTest : ::testing::Test {
  // A user with nothing of tavi yet: a home of their own, no TAVIHOME.
  std::vector<std::string> UserEnv() const {
    return {"HOME=" + home.path(), "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
  }
  std::vector<std::string> TmuxEnv() const {
    return {"HOME=" + home.path(), "TAVIHOME=", "XDG_CONFIG_HOME=", "XDG_STATE_HOME=",
            "XDG_CACHE_HOME=", "VISUAL=", "EDITOR="};
  }
  TempDir home;
};

TEST_F(FirstHourTest, InitThenTheUsersOwnNet) {
  const std::string logs = home.path() + "/captures";
  fs::create_directories(logs);
  std::ofstream(logs + "/pc0610.log", std::ios::binary) << kLog;
  std::ofstream(logs + "/capture.log", std::ios::binary) << kLog;  // not named as a log

  ProgramRun init = RunProgram({"--init", "pc", logs}, UserEnv());
  EXPECT_EQ(init.exit_code, 0) << init.err;
  EXPECT_EQ(init.err, "");
  EXPECT_EQ(init.out.rfind(Utf8(u8"設定ファイルを書きました: ~/.config/tavi/tavi.cfg\n"), 0), 0u) << init.out;
  EXPECT_NE(init.out.find(Utf8(u8"ネット pc のログ: ") + logs + Utf8(u8"/ (いま 1 個)")), std::string::npos)
      << init.out;
  EXPECT_NE(init.out.find("\n  tavi pc\n"), std::string::npos) << init.out;
  const std::string config = Content(home.path() + "/.config/tavi/tavi.cfg");
  EXPECT_NE(config.find(Utf8(u8"; tavi の設定ファイル")), std::string::npos);  // UTF-8, commented
  EXPECT_NE(config.find("\nlogdir " + logs + "/\n"), std::string::npos) << config;
  EXPECT_TRUE(fs::is_directory(home.path() + "/.local/state/tavi"));
  EXPECT_TRUE(fs::is_directory(home.path() + "/.cache/tavi"));

  // Once there, it stays: a second --init refuses and changes nothing.
  ProgramRun again = RunProgram({"--init", "pc", logs}, UserEnv());
  EXPECT_EQ(again.exit_code, 1);
  EXPECT_EQ(again.err, Utf8(u8"~/.config/tavi/tavi.cfg はもうあります。書き換えないので、"
                            u8"直すか、別の名前にしてからもう一度どうぞ\n"));
  EXPECT_EQ(Content(home.path() + "/.config/tavi/tavi.cfg"), config);

  // A mistyped net id is said to be one.
  ProgramRun nosuch = RunProgram({"nosuch"}, UserEnv());
  EXPECT_EQ(nosuch.exit_code, 1);
  EXPECT_EQ(nosuch.err, Utf8(u8"ネット nosuch は ~/.config/tavi/tavi.cfg に登録されていません\n"));

  // The net reads, its index in the state directory.
  ProgramRun scan = RunProgram({"--scan", "pc"}, UserEnv());
  EXPECT_EQ(scan.out, "1 articles, 0 mails, 0 topics, 1 boards, 1 logs, 1 new articles\n");
  EXPECT_TRUE(fs::exists(home.path() + "/.local/state/tavi/pctavi.idx"));

  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(80, 25, home.path());
  tmux.Start({TAVI_BINARY, "pc"}, TmuxEnv());
  ASSERT_TRUE(tmux.WaitFor("<GENERAL>")) << tmux.ScreenText();
  EXPECT_NE(tmux.ScreenText().find(Utf8(u8"ESC/q 終了")), std::string::npos) << tmux.ScreenText();
  // The status box, and the key that closes it takes it away.
  tmux.SendKeys("!");
  ASSERT_TRUE(tmux.WaitFor("historyseq")) << tmux.ScreenText();
  std::string before = tmux.ScreenText();
  tmux.SendKeys("Space");
  ASSERT_TRUE(WaitForChange(tmux, before));
  ASSERT_TRUE(tmux.WaitFor("<GENERAL>"));
  EXPECT_EQ(tmux.ScreenText().find("historyseq"), std::string::npos) << tmux.ScreenText();
  // The input box's help, and the box again over the menu alone.
  tmux.SendKeys("?");
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"シーケンサの設定"))) << tmux.ScreenText();
  tmux.SendKeys("F1");
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"一行入力のキー"))) << tmux.ScreenText();
  before = tmux.ScreenText();
  tmux.SendKeys("Enter");
  ASSERT_TRUE(WaitForChange(tmux, before));
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"シーケンサの設定")));
  std::string screen = tmux.ScreenText();
  EXPECT_EQ(screen.find(Utf8(u8"一行入力のキー")), std::string::npos) << screen;
  EXPECT_NE(screen.find(Utf8(u8"│ <config>                <topics>")), std::string::npos) << screen;
  tmux.SendKeys("Escape");
  ASSERT_TRUE(WaitForChange(tmux, screen));
  // q leaves the net, and with one net the program.
  tmux.SendKeys("q");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(FirstHourTest, DemoOpensAPrivateCopyOfTheBundledNet) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(80, 25, home.path());
  tmux.Start({TAVI_BINARY, "--demo"}, TmuxEnv());
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"テスト会議室"))) << tmux.ScreenText();
  // F1 in the chooser says what it does.
  tmux.SendKeys("F1");
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"ネット選択のキー"))) << tmux.ScreenText();
  std::string help = tmux.ScreenText();
  tmux.SendKeys("Enter");
  ASSERT_TRUE(WaitForChange(tmux, help));
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"テスト会議室")));
  EXPECT_EQ(tmux.ScreenText().find(Utf8(u8"ネット選択のキー")), std::string::npos);
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor("<GENERAL>")) << tmux.ScreenText();
  tmux.SendKeys("q");
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"テスト会議室"))) << tmux.ScreenText();
  tmux.SendKeys("q");
  EXPECT_EQ(tmux.WaitForExit(), 0);
  const std::string copy = home.path() + "/.cache/tavi/demo/";
  EXPECT_TRUE(fs::exists(copy + "logs/demo0614.log"));
  EXPECT_TRUE(fs::exists(copy + "work/demotavi.idx"));
  // The copy's configuration names the copy, not the bundled files.
  EXPECT_NE(Content(copy + "tavi.cfg").find("logdir " + copy + "logs"), std::string::npos);
}

TEST_F(FirstHourTest, CommandLineSaysWhatIsWrong) {
  const std::string capture = home.path() + "/capture.log";
  std::ofstream(capture) << "a capture, not a directory\n";
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string out, err;
  } cases[] = {
      {{"--version"}, 0, "tavi 0.Z00A\n", ""},
      {{"--bogus"}, 1, "", Utf8(u8"不正なオプションです: --bogus\n使い方は tavi --help で表示します\n")},
      {{"-x"}, 1, "", Utf8(u8"不正なオプションです: -x\n使い方は tavi --help で表示します\n")},
      {{"--init", "pc"}, 1, "",
       Utf8(u8"--init の後に netid とログのディレクトリが必要です\ntavi --init NETID LOGDIR\n")},
      {{"--version", "extra"}, 1, "",
       Utf8(u8"--version の後には何も指定できません\n使い方は tavi --help で表示します\n")},
      // What the user typed comes back with its control bytes in caret form.
      {{"--init", "pc", "/tmp/\x1b]0;x\x07"}, 1, "",
       Utf8(u8"ログのディレクトリ /tmp/^[]0;x^G/ がみつかりません\n")},
      {{"--init", "pc", capture}, 1, "",
       Utf8(u8"ログのディレクトリ ") + capture + Utf8(u8" はディレクトリではありません\n")},
  };
  for (const Case& c : cases) {
    ProgramRun run = RunProgram(c.args, UserEnv());
    EXPECT_EQ(run.exit_code, c.exit_code) << c.args[0];
    EXPECT_EQ(run.out, c.out) << c.args[0];
    EXPECT_EQ(run.err, c.err) << c.args[0];
  }
  ProgramRun help = RunProgram({"-h"}, UserEnv());
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out, RunProgram({"--help"}, UserEnv()).out);
  EXPECT_NE(help.out.find("tavi --init NETID LOGDIR"), std::string::npos);
}

}  // namespace
}  // namespace tavi::testing
