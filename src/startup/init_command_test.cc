/*
 * Runs RunInitCommand against an in-memory environment and compares the exit message, the file
 * left behind and the printed report with exact texts. InitRun sets up a home directory with logs,
 * and its Run turns both ways the command can end into one string, so a refusal and a success are
 * checked alike. The first test also feeds the written file to the configuration reader, which
 * ties the starter text to what the program accepts. The tests build a new InitRun for each run,
 * so no files or output carry over.
 */
#include "startup/init_command.h"

#include <gtest/gtest.h>

#include "config/config_reader.h"
#include "config/key_table.h"
#include "config/nets.h"
#include "config/program_paths.h"
#include "platform/utf8_text.h"
#include "testing/exit_message.h"
#include "testing/memory_env.h"

namespace tavi {
namespace {

// The home directory the runs start from: the current directory is /home/u, so the argument "logs"
// means /home/u/logs, and the environment holds HOME alone.
struct InitRun {
  InitRun() {
    env.SetEnvironment({"HOME=/home/u"});
    env.SetProgramPath("/usr/bin/tavi");
    env.AddDirectory("/home/u/logs");
    env.AddFile("/home/u/logs/pc0610.log", "");
    env.AddFile("/home/u/logs/pc0611.lo2", "");
    env.AddFile("/home/u/logs/capture.log", "");  // not a log of pc
    env.ChangeDirectory("/home/u");
  }
  // Gives the message the program ended with, or "(returned)" when the command came back normally.
  std::string Run(std::string_view netid, std::string_view logdir) {
    return ExitMessageOf([&] { RunInitCommand(env, netid, logdir); });
  }
  platform::MemoryEnv env;
};

TEST(InitCommandTest, WritesAStarterConfigurationTheReaderTakes) {
  InitRun t;
  // The net id is given in capitals on purpose: the command lowers it, so the file, the report and
  // the log count below all have "pc".
  ASSERT_EQ(t.Run("PC", "logs"), "(returned)");
  std::optional<std::string> written = t.env.FileContent("/home/u/.config/tavi/tavi.cfg");
  ASSERT_TRUE(written);
  EXPECT_TRUE(platform::IsUtf8(*written));
  // The "\n" before each setting ties the match to the start of a line, so a line commented out
  // with ";" does not count.
  for (const char* line : {"\nnetid pc\n", "\nlogdir /home/u/logs/\n",
                           "\nidxdir /home/u/.local/state/tavi/\n", "\ntmpdir /home/u/.cache/tavi/\n",
                           "\nswapdir /home/u/.cache/tavi/\n"}) {
    EXPECT_NE(written->find(line), std::string::npos) << line;
  }
  // No editor pinned: $VISUAL, $EDITOR or vi stay the default.
  EXPECT_EQ(written->find("\neditor "), std::string::npos);
  EXPECT_EQ(written->find("\nconfig "), std::string::npos);
  EXPECT_TRUE(t.env.IsDirectory("/home/u/.local/state/tavi"));
  EXPECT_TRUE(t.env.IsDirectory("/home/u/.cache/tavi"));

  // What it says: the file, the logs found, how logs are named, what next.
  const std::string& out = t.env.standard_output();
  // rfind with position 0 can match only at the start, so this checks that the report begins with
  // the line.
  EXPECT_EQ(out.rfind("設定ファイルを書きました: ~/.config/tavi/tavi.cfg\n", 0), 0u) << out;
  // The two are pc0610.log and pc0611.lo2; capture.log does not begin with the net id.
  EXPECT_NE(out.find("ネット pc のログ: /home/u/logs/ (いま 2 個)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("名前が pc で始まり \".log\" か \".lo2\" を含むもの"), std::string::npos) << out;
  EXPECT_NE(out.find("次に実行するコマンド (ネットを開いてログを読みます):\n  tavi pc\n"), std::string::npos) << out;

  // The configuration reads: its net is listed, its directories exist.
  ProgramPaths paths = DeriveProgramPaths("/home/u/.config/tavi/tavi", "");
  // Reads the written file back as the program would; a setting the reader ended the program over
  // would show here as a message in place of "(returned)".
  Settings settings;
  LineBuffer line;
  ConfigReading reading{t.env, paths, settings, line};
  ASSERT_EQ(ExitMessageOf([&] { ResetSettings(reading); ReadNetSettings(reading, "pc"); }), "(returned)");
  EXPECT_EQ(settings.logdir, "/home/u/logs/");
  EXPECT_EQ(settings.netid, "pc");
  EXPECT_FALSE(settings.single_file_mode);
}

TEST(InitCommandTest, NoLogYetSaysHowToNameThem) {
  InitRun t;
  // With both pc logs gone, capture.log is still in the directory, so this also shows that the
  // count goes by name and not by whether the directory is empty.
  t.env.Remove("/home/u/logs/pc0610.log");
  t.env.Remove("/home/u/logs/pc0611.lo2");
  ASSERT_EQ(t.Run("pc", "logs"), "(returned)");
  const std::string& out = t.env.standard_output();
  EXPECT_NE(out.find("ネット pc のログ: /home/u/logs/ (いまはまだありません)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("ログが別の名前で取ってあれば、pc で始まる名前に変えてください"), std::string::npos) << out;
}

TEST(InitCommandTest, NeverOverwritesAConfiguration) {
  InitRun t;
  t.env.AddFile("/home/u/.config/tavi/tavi.cfg", "mine\n");
  EXPECT_EQ(t.Run("pc", "logs"),
            "~/.config/tavi/tavi.cfg はもうあります。書き換えないので、直すか、別の名前にしてからもう一度どうぞ");
  EXPECT_EQ(*t.env.FileContent("/home/u/.config/tavi/tavi.cfg"), "mine\n");
  // The check for an existing file comes before any directory is made or anything printed, so a
  // refusal leaves the output empty.
  EXPECT_EQ(t.env.standard_output(), "");
}

// Each case fails one check of the command and passes those before it. The limit counts the
// closing "/": "/d", 80 letters and "/" are 83 bytes, and the state directory comes to 87 with
// "/tavi/" added, both over 72.
TEST(InitCommandTest, RefusesWhatTheConfigurationCouldNotHold) {
  struct Case {
    std::string netid, logdir;
    std::vector<std::string> environment;
    std::string message;
  } cases[] = {
      {"toolong", "logs", {"HOME=/home/u"}, "netid toolong は使えません: 英数字 1 から 4 文字です"},
      {"p;c", "logs", {"HOME=/home/u"}, "netid p;c は使えません: 英数字 1 から 4 文字です"},
      {"pc", "nowhere", {"HOME=/home/u"}, "ログのディレクトリ /home/u/nowhere/ がみつかりません"},
      {"pc", "logs/pc0610.log", {"HOME=/home/u"},
       "ログのディレクトリ /home/u/logs/pc0610.log はディレクトリではありません"},
      // What the user typed reaches the message with its control bytes in
      // caret form, never as a sequence the terminal would act on.
      {"pc", "/tmp/\x1b]0;x\x07", {"HOME=/home/u"}, "ログのディレクトリ /tmp/^[]0;x^G/ がみつかりません"},
      {"p\x1b", "logs", {"HOME=/home/u"}, "netid p^[ は使えません: 英数字 1 から 4 文字です"},
      {"pc", "/odd\x07" "dir", {"HOME=/home/u"},
       "ログのディレクトリ /odd^Gdir/ には設定ファイルに書けない文字 (; % や制御文字) があります"},
      {"pc", "logs", {}, "HOME がないため設定ファイルの置き場所がわかりません"},
      {"pc", "/d" + std::string(80, 'x'), {"HOME=/home/u"},
       "ログのディレクトリ /d" + std::string(80, 'x') + "/ は長すぎます (設定できるのは 72 バイトまで)"},
      {"pc", "/odd;dir", {"HOME=/home/u"},
       "ログのディレクトリ /odd;dir/ には設定ファイルに書けない文字 (; % や制御文字) があります"},
      {"pc", "logs", {"HOME=/home/u", "XDG_STATE_HOME=/" + std::string(80, 's')},
       "索引のディレクトリ /" + std::string(80, 's') + "/tavi/ は長すぎます (設定できるのは 72 バイトまで)"},
  };
  for (const Case& c : cases) {
    InitRun t;
    // Replaces the environment InitRun set, so the case with an empty list runs without HOME.
    t.env.SetEnvironment(c.environment);
    // These directories have to exist: the command looks for the log directory before it checks
    // length and characters, and would otherwise answer that it was not found.
    t.env.AddDirectory("/d" + std::string(80, 'x'));
    t.env.AddDirectory("/odd;dir");
    t.env.AddDirectory("/odd\x07" "dir");
    EXPECT_EQ(t.Run(c.netid, c.logdir), c.message) << c.netid << " " << c.logdir;
    // All the checks come before the first write, so no refusal leaves a configuration behind.
    EXPECT_FALSE(t.env.FileContent("/home/u/.config/tavi/tavi.cfg")) << c.logdir;
  }
}

// For "../u//logs/." the whole path is /home/u/../u//logs/. and its parts go home, u, back to
// home, u, logs; the empty part and "." are dropped.
TEST(InitCommandTest, LogDirectoryIsMadeAbsoluteAndPlain) {
  struct Case {
    std::string argument, logdir;
  } cases[] = {
      {"logs", "/home/u/logs/"},
      {"./logs/", "/home/u/logs/"},
      {"../u//logs/.", "/home/u/logs/"},
      {"/home/u/logs", "/home/u/logs/"},
  };
  for (const Case& c : cases) {
    InitRun t;
    ASSERT_EQ(t.Run("pc", c.argument), "(returned)") << c.argument;
    EXPECT_NE(t.env.FileContent("/home/u/.config/tavi/tavi.cfg")->find("\nlogdir " + c.logdir + "\n"),
              std::string::npos)
        << c.argument;
  }
}

// A configuration the program finds first is named, so the user is not left
// wondering why the new one is not read.
TEST(InitCommandTest, SaysWhenAnotherConfigurationIsReadFirst) {
  InitRun t;
  t.env.SetEnvironment({"HOME=/home/u", "TAVIHOME=/th"});
  // An empty file is enough, since the command asks only whether an earlier configuration exists.
  // It warns and still writes the new one, hence "(returned)" below.
  t.env.AddFile("/th/tavi.cfg", "");
  ASSERT_EQ(t.Run("pc", "logs"), "(returned)");
  EXPECT_NE(t.env.standard_output().find("ただし /th/tavi.cfg が先に読まれるので"), std::string::npos)
      << t.env.standard_output();
}

}  // namespace
}  // namespace tavi
