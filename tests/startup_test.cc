// The program's options and start-up as a user sees them: the real binary,
// its exit codes and what it writes to the standard error stream.
#include <gtest/gtest.h>

#include "run_program.h"

namespace tavi::testing {
namespace {

std::vector<std::string> Env(const TempDir& home, const std::string& locale = "C.UTF-8") {
  return {"TAVIHOME=" + home.path(), "LC_ALL=" + locale, "PATH=/usr/bin:/bin"};
}

TEST(StartupTest, OptionsEndTheProgramBeforeAnythingElse) {
  TempDir home;  // no configuration: options must not need one
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"-V"}, Utf8(u8" TＡVi  0.Z00A \n")},
      {{"-i", "-V"}, Utf8(u8" TＡVi  0.Z00A \n")},
      {{"-?"}, "tavi [netid|filename]\n"},
      {{"-"}, Utf8(u8"不正なオプションです: -\n使い方は tavi --help で表示します\n")},
      {{"/x"}, Utf8(u8"不正なオプションです: /x\n使い方は tavi --help で表示します\n")},
      {{"--bogus"}, Utf8(u8"不正なオプションです: --bogus\n使い方は tavi --help で表示します\n")},
  };
  for (const auto& c : cases) {
    ProgramRun run = RunProgram(c.args, Env(home));
    EXPECT_EQ(run.err, c.err) << c.args[0];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.exit_code, 1) << c.args[0];
  }
}

TEST(StartupTest, MissingConfigurationIsReported) {
  TempDir home, user;
  std::string bin = std::filesystem::canonical(TAVI_BINARY).parent_path().string();
  std::vector<std::string> env = Env(home);
  env.push_back("HOME=" + user.path());
  ProgramRun run = RunProgram({}, env);
  EXPECT_EQ(run.err, Utf8(u8"設定ファイルがみつかりません。次の順に探しました:\n  ") + home.path() +
                         "/tavi.cfg\n  " + bin + "/tavi.cfg\n  " + user.path() + "/.config/tavi/tavi.cfg\n" +
                         Utf8(u8"始めるには、ネットの netid (ログの名前の頭) とログのあるディレクトリを"
                              u8"指定して設定ファイルを作ります:\n  tavi --init NETID LOGDIR\n"
                              u8"すぐに試すには、付属のデモのネットを開きます:\n  tavi --demo\n"
                              u8"設定の書き方は man tavi にあります。\n"));
  EXPECT_EQ(run.exit_code, 1);
  // Found in the user's configuration directory, it is read from there.
  std::filesystem::create_directories(user.path() + "/.config/tavi");
  user.Write(".config/tavi/tavi.cfg", "editor vi\r\n");
  run = RunProgram({}, env);
  EXPECT_EQ(run.err, Utf8(u8"ネットが登録されていません\n"));
}

TEST(StartupTest, ConfigurationErrorsCarryTheLineNumber) {
  TempDir home;
  std::string config;
  for (int i = 1; i < 12; ++i) config += "; line\r\n";
  home.Write("tavi.cfg", config + "highspeed On\r\n");
  ProgramRun run = RunProgram({}, Env(home));
  EXPECT_EQ(run.err, home.path() + Utf8(u8"/tavi.cfg 行 12: 環境ファイルに不正な記述があります\n"));
  EXPECT_EQ(run.exit_code, 1);
  // The same in a file written in UTF-8, Japanese on the lines before.
  home.Write("tavi.cfg", Utf8(u8"; 設定ファイル\r\nnetname 全体\r\n") + config.substr(16) +
                             "highspeed On\r\n");
  run = RunProgram({}, Env(home));
  EXPECT_EQ(run.err, home.path() + Utf8(u8"/tavi.cfg 行 12: 環境ファイルに不正な記述があります\n"));
  // The per-user configuration is named the way its owner writes it.
  TempDir user;
  std::filesystem::create_directories(user.path() + "/.config/tavi");
  user.Write(".config/tavi/tavi.cfg", "; tavi\r\nviewlinemax -5\r\n");
  run = RunProgram({}, {"HOME=" + user.path(), "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"});
  EXPECT_EQ(run.err, Utf8(u8"~/.config/tavi/tavi.cfg 行 2: viewlinemax は負の数を指定できません\n"));
  EXPECT_EQ(run.exit_code, 1);
}

TEST(StartupTest, NoRegisteredNet) {
  TempDir home;
  home.Write("tavi.cfg", "editor vi\r\n");
  ProgramRun run = RunProgram({}, Env(home));
  EXPECT_EQ(run.err, Utf8(u8"ネットが登録されていません\n"));
  EXPECT_EQ(run.exit_code, 1);
}

TEST(StartupTest, FinalMessageInTheLocalesEncoding) {
  TempDir home;
  home.Write("tavi.cfg", "");
  // Under a Shift-JIS locale the message keeps its original bytes.
  ProgramRun sjis = RunProgram({}, Env(home, "ja_JP.sjis"));
  if (sjis.err.find("\x83\x6C\x83\x62\x83\x67") == std::string::npos) {
    GTEST_SKIP() << "no ja_JP.sjis locale on this machine: " << sjis.err;
  }
  EXPECT_EQ(sjis.err, "\x83\x6C\x83\x62\x83\x67\x82\xAA\x93\x6F\x98\x5E\x82\xB3\x82\xEA\x82\xC4"
                      "\x82\xA2\x82\xDC\x82\xB9\x82\xF1\n");
}

// The C and POSIX locales are taken as UTF-8; EUC-JP is converted as UTF-8
// is. (A locale that is not installed falls back to the C locale, which
// is also taken as UTF-8.)
TEST(StartupTest, FinalMessageUnderOtherLocales) {
  TempDir home;
  home.Write("tavi.cfg", "");
  const std::string utf8 = Utf8(u8"ネットが登録されていません\n");
  const std::string euc =
      "\xA5\xCD\xA5\xC3\xA5\xC8\xA4\xAC\xC5\xD0\xCF\xBF\xA4\xB5\xA4\xEC\xA4\xC6"
      "\xA4\xA4\xA4\xDE\xA4\xBB\xA4\xF3\n";
  struct Case {
    const char* locale;
    std::string err;
  } cases[] = {{"C", utf8}, {"POSIX", utf8}, {"xx_XX.UTF-8", utf8}, {"ja_JP.eucJP", euc}};
  for (const Case& c : cases) {
    ProgramRun run = RunProgram({}, Env(home, c.locale));
    if (std::string(c.locale) == "ja_JP.eucJP" && run.err == utf8) continue;  // not installed
    EXPECT_EQ(run.err, c.err) << c.locale;
    EXPECT_EQ(run.exit_code, 1) << c.locale;
  }
}

}  // namespace
}  // namespace tavi::testing

namespace tavi::testing {
namespace {

TEST(StartupTest, AutoexecAndTatsutoriRunAroundAFatalEnd) {
  TempDir home;
  home.Write("tavi.cfg", "autoexec echo start >> " + home.path() + "/ran\r\n" +
                             "tatsutori echo end >> " + home.path() + "/ran\r\n");
  ProgramRun run = RunProgram({}, Env(home));
  EXPECT_EQ(run.err, Utf8(u8"ネットが登録されていません\n"));
  EXPECT_EQ(run.exit_code, 1);
  std::ifstream ran(home.path() + "/ran");
  std::string all((std::istreambuf_iterator<char>(ran)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "start\nend\n");
}

}  // namespace
}  // namespace tavi::testing

namespace tavi::testing {
namespace {

TEST(StartupTest, CapacityErrorsOfANet) {
  TempDir home;
  home.Write("tavi.cfg", "netid pc\r\nlogmax 16384\r\n");
  ProgramRun run = RunProgram({"pc"}, Env(home));
  EXPECT_EQ(run.err, Utf8(u8"logmax が大きすぎます\n"));
  EXPECT_EQ(run.exit_code, 1);
}

}  // namespace
}  // namespace tavi::testing
