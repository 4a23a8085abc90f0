// The program installed with cmake --install into a prefix of its own: the
// files in their places, the installed program running from there with the
// per-user configuration, the help file and the demo configuration of its
// prefix, and the manual page.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "run_program.h"
#include "tmux_session.h"

namespace tavi::testing {
namespace {

namespace fs = std::filesystem;

std::string Content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct InstallTest : ::testing::Test {
  void SetUp() override {
    std::string install = ShellQuote(TAVI_CMAKE) + " --install " + ShellQuote(TAVI_BUILD_DIR) +
                          " --prefix " + ShellQuote(prefix_dir.path()) + " --strip >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    // The program knows itself by its real path.
    prefix = fs::canonical(prefix_dir.path()).string();
    program.program = prefix + "/bin/tavi";
  }
  // The environment of a user whose home is `home`.
  std::vector<std::string> UserEnv() const {
    return {"HOME=" + home.path(), "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
  }
  TempDir prefix_dir;
  TempDir home;
  std::string prefix;
  ChildSetup program;
};

TEST_F(InstallTest, FilesInTheirPlaces) {
  struct stat st {};
  ASSERT_EQ(stat(program.program.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  EXPECT_EQ(Content(prefix + "/share/tavi/tavi.hlp"), Content(TAVI_SOURCE_DIR "/data/tavi.hlp"));
  EXPECT_EQ(Content(prefix + "/share/tavi/demo.cfg"), Content(TAVI_SOURCE_DIR "/demo/tavi.cfg"));
  EXPECT_TRUE(fs::is_regular_file(prefix + "/share/man/man1/tavi.1"));
  // The demo net's logs, as the build made them.
  for (const char* log : {"demo0610.log", "demo0614.lo2", "test0612.log"}) {
    EXPECT_EQ(Content(prefix + "/share/tavi/demo/" + log), Content(std::string(TAVI_BUILD_DIR "/demo/") + log))
        << log;
  }
  // Nothing that would be taken for a configuration beside the program.
  EXPECT_FALSE(fs::exists(prefix + "/bin/tavi.cfg"));

  ProgramRun version = RunProgram({"--version"}, UserEnv(), program);
  EXPECT_EQ(version.out, "tavi 0.Z00A\n");
  EXPECT_EQ(version.exit_code, 0);
}

TEST_F(InstallTest, InstalledProgramFindsTheUsersConfiguration) {
  // None yet: every place tried, and the installed demo configuration.
  ProgramRun none = RunProgram({}, UserEnv(), program);
  EXPECT_EQ(none.exit_code, 1);
  const std::string user = home.path() + "/.config/tavi/";
  EXPECT_NE(none.err.find("  " + prefix + "/bin/tavi.cfg\n  " + user + "tavi.cfg\n"), std::string::npos)
      << none.err;
  EXPECT_NE(none.err.find("tavi --init NETID LOGDIR\n"), std::string::npos) << none.err;
  EXPECT_NE(none.err.find("tavi --demo\n"), std::string::npos) << none.err;

  fs::create_directories(user);
  fs::create_directories(home.path() + "/logs");
  fs::create_directories(home.path() + "/work");
  std::ofstream(user + "tavi.cfg", std::ios::binary)
      << "netid pc\r\nlogdir " << home.path() << "/logs\r\nidxdir " << home.path() << "/work\r\n";
  std::ofstream(home.path() + "/logs/pc0610.log", std::ios::binary)
      << "Note 1(FOO)\r\n[ BASENOTE ]\r\nFrom : a\r\nSubject: s\r\nDate : 95/06/10 12:00:00\r\nbody\r\n";
  ProgramRun scan = RunProgram({"--scan", "pc"}, UserEnv(), program);
  EXPECT_EQ(scan.err, "");
  EXPECT_EQ(scan.out, "1 articles, 0 mails, 0 topics, 1 boards, 1 logs, 1 new articles\n");
  EXPECT_EQ(scan.exit_code, 0);
  EXPECT_TRUE(fs::exists(home.path() + "/work/pctavi.idx"));
}

TEST_F(InstallTest, InstalledProgramShowsTheInstalledHelp) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const std::string user = home.path() + "/.config/tavi/";
  fs::create_directories(user);
  fs::create_directories(home.path() + "/logs");
  std::ofstream(user + "tavi.cfg", std::ios::binary)
      << "savertime 0\r\nnetid pc\r\nlogdir " << home.path() << "/logs\r\nidxdir " << home.path()
      << "/logs\r\n";
  std::ofstream(home.path() + "/logs/pc0610.log", std::ios::binary)
      << "Note 1(FOO)\r\n[ BASENOTE ]\r\nFrom : a\r\nSubject: s\r\nDate : 95/06/10 12:00:00\r\nbody\r\n";
  TmuxSession tmux(80, 25, home.path());
  tmux.Start({program.program}, {"HOME=" + home.path(), "TAVIHOME=", "XDG_CONFIG_HOME="});
  ASSERT_TRUE(tmux.WaitFor("<config>")) << tmux.ScreenText();
  tmux.SendKeys("F1");
  EXPECT_TRUE(tmux.WaitFor(Utf8(u8"メインメニュー (ボード一覧) のキー"))) << tmux.ScreenText();
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor("<config>")) << tmux.ScreenText();
  tmux.SendKeys("Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

// The installed program tried at once: its own demo net, copied for the
// user, with nothing of the source tree.
TEST_F(InstallTest, InstalledProgramOpensItsDemoNet) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(80, 25, home.path());
  tmux.Start({program.program, "--demo"},
             {"HOME=" + home.path(), "TAVIHOME=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME="});
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"デモネット"))) << tmux.ScreenText();
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor("<GENERAL>")) << tmux.ScreenText();
  tmux.SendKeys("F1");  // the installed help
  EXPECT_TRUE(tmux.WaitFor(Utf8(u8"メインメニュー (ボード一覧) のキー"))) << tmux.ScreenText();
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor("<GENERAL>")) << tmux.ScreenText();
  tmux.SendKeys("q");
  ASSERT_TRUE(tmux.WaitFor(Utf8(u8"テスト会議室"))) << tmux.ScreenText();
  tmux.SendKeys("q");
  EXPECT_EQ(tmux.WaitForExit(), 0);
  EXPECT_EQ(Content(home.path() + "/.cache/tavi/demo/logs/demo0610.log"),
            Content(prefix + "/share/tavi/demo/demo0610.log"));
}

// The manual page: read by man where it is installed (every section there,
// no warning from the formatter), else checked as a file.
TEST_F(InstallTest, ManualPage) {
  const std::string page = prefix + "/share/man/man1/tavi.1";
  const char* sections[] = {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "CONFIGURATION",
                            "FILES", "ENVIRONMENT", "EXIT STATUS"};
  const char* mentions[] = {"--scan", "--export", "--init", "--demo", "XDG_STATE_HOME", "pc0612.lo2", "TAVIHOME", "XDG_CONFIG_HOME", "tavi.hlp", "demo.cfg",
                            "upsystem", "logdir", "key_"};
  if (std::system("command -v man >/dev/null 2>&1") != 0) {
    std::string source = Content(page);
    EXPECT_EQ(source.rfind(".TH TAVI 1 ", 0), 0u);
    for (const char* s : sections) EXPECT_NE(source.find(std::string(".SH ") + s), std::string::npos) << s;
    for (const char* m : mentions) EXPECT_NE(source.find(m), std::string::npos) << m;
    return;
  }
  const std::string err = home.path() + "/man.err";
  std::string shown = CommandOutput("MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l " + ShellQuote(page) +
                                    " 2>" + ShellQuote(err));
  // Not writing to a terminal, man gives plain text: headings on lines of
  // their own.
  for (const char* s : sections) EXPECT_NE(shown.find(std::string("\n") + s + "\n"), std::string::npos) << s;
  for (const char* m : mentions) EXPECT_NE(shown.find(m), std::string::npos) << m;
  EXPECT_EQ(Content(err), "");
}

}  // namespace
}  // namespace tavi::testing
