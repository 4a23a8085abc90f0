/*
 * Runs PrepareDemoNet against an in-memory file system and checks the files, paths or exit message
 * that result. DemoRun sets up an installed program and a user with a home directory; a test
 * alters that state before calling Run, and a second Run on the same object meets the files the
 * first one left.
 */
#include "startup/demo_command.h"

#include <gtest/gtest.h>

#include "testing/exit_message.h"
#include "testing/memory_env.h"

namespace tavi {
namespace {

struct DemoRun {
  // An installed program: /usr/bin/tavi, its demo net in /usr/share/tavi/.
  DemoRun() {
    env.SetEnvironment({"HOME=/home/u"});
    env.SetProgramPath("/usr/bin/tavi");
    // The placeholder stands in a comment line as well as in two settings, so the test sees every
    // occurrence replaced.
    env.AddFile("/usr/share/tavi/demo.cfg",
                "; %TAVIHOME% demo\r\nnetid demo\r\nlogdir %TAVIHOME%/logs\r\nidxdir %TAVIHOME%/work\r\n");
    env.AddFile("/usr/share/tavi/demo/demo0610.log", "one");
    env.AddFile("/usr/share/tavi/demo/demo0611.log", "two");
    env.AddFile("/usr/share/tavi/tavi.hlp", "@boardlist\r\n");
  }
  // Gives "(returned)" when PrepareDemoNet comes back, otherwise the message the program ended
  // with; paths is assigned only in the first case.
  std::string Run() {
    return ExitMessageOf([&] { paths = PrepareDemoNet(env); });
  }
  platform::MemoryEnv env;
  ProgramPaths paths;
};

TEST(DemoCommandTest, CopiesTheBundledNetForTheUser) {
  DemoRun t;
  ASSERT_EQ(t.Run(), "(returned)");
  const std::string home = "/home/u/.cache/tavi/demo";
  EXPECT_EQ(t.paths.config_file, home + "/tavi.cfg");
  EXPECT_EQ(t.paths.help_file, "/usr/share/tavi/tavi.hlp");
  EXPECT_EQ(*t.env.FileContent(home + "/tavi.cfg"),
            "; " + home + " demo\r\nnetid demo\r\nlogdir " + home + "/logs\r\nidxdir " + home + "/work\r\n");
  EXPECT_EQ(*t.env.FileContent(home + "/logs/demo0610.log"), "one");
  EXPECT_EQ(*t.env.FileContent(home + "/logs/demo0611.log"), "two");
  EXPECT_TRUE(t.env.IsDirectory(home + "/work"));
  // Again: the user's copy of a log is kept (what was read stays read), a
  // log it lacks is copied, the configuration written anew.
  t.env.AddFile(home + "/logs/demo0610.log", "one, and more");
  t.env.Remove(home + "/logs/demo0611.log");
  t.env.AddFile(home + "/tavi.cfg", "changed");
  ASSERT_EQ(t.Run(), "(returned)");
  EXPECT_EQ(*t.env.FileContent(home + "/logs/demo0610.log"), "one, and more");
  EXPECT_EQ(*t.env.FileContent(home + "/logs/demo0611.log"), "two");
  EXPECT_NE(*t.env.FileContent(home + "/tavi.cfg"), "changed");
}

TEST(DemoCommandTest, BesideTheProgramInABuildTree) {
  DemoRun t;
  t.env.SetProgramPath("/src/build/tavi");
  t.env.AddFile("/src/build/demo.cfg", "netid demo\r\n");
  t.env.AddFile("/src/build/demo/demo0612.log", "built");
  ASSERT_EQ(t.Run(), "(returned)");
  EXPECT_EQ(*t.env.FileContent("/home/u/.cache/tavi/demo/logs/demo0612.log"), "built");
}

TEST(DemoCommandTest, SaysWhatIsMissing) {
  DemoRun none;
  // The search follows the program's own prefix, so the net under /usr/share/tavi/ is not found
  // from /opt/bin.
  none.env.SetProgramPath("/opt/bin/tavi");
  EXPECT_EQ(none.Run(),
            "付属のデモのネット (demo.cfg と demo/) が /opt/bin/tavi の隣にも share/tavi/ にもみつかりません");
  DemoRun homeless;
  homeless.env.SetEnvironment({});
  EXPECT_EQ(homeless.Run(), "HOME がないためデモのネットを写す場所がわかりません");
  DemoRun deep;
  // The copy's path takes 61 + 10 = 71 bytes, which alone would fit in 72; with the 6 of "/work/"
  // it comes to 77 and is refused.
  deep.env.SetEnvironment({"XDG_CACHE_HOME=/" + std::string(60, 'c')});
  EXPECT_EQ(deep.Run(), "デモのネットを写す場所 /" + std::string(60, 'c') +
                            "/tavi/demo は長すぎます (設定できるのは 72 バイトまで)");
}

}  // namespace
}  // namespace tavi
