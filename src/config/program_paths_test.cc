/*
 * Checks how the program's paths are derived, looked up and reported when nothing is found, all
 * against an in-memory environment. A fixture sets the executable's path, the variables and some
 * files, then runs the real lookup, so the order of the places shows in which path wins. Files
 * have to be in the environment before the lookup runs. The per-user directories and the plain
 * derivation are functions of their arguments alone and are called without the fixture.
 */
#include "config/program_paths.h"

#include <gtest/gtest.h>

#include "testing/exit_message.h"
#include "testing/memory_env.h"

namespace tavi {
namespace {

TEST(ProgramPathsTest, DerivedFromTheProgramPath) {
  ProgramPaths p = DeriveProgramPaths("/home/u/.local/bin/tavi", "/bin/bash");
  EXPECT_EQ(p.config_file, "/home/u/.local/bin/tavi.cfg");
  EXPECT_EQ(p.help_file, "/home/u/.local/bin/tavi.hlp");
  EXPECT_EQ(p.program_dir, "/home/u/.local/bin/");
  EXPECT_EQ(p.interpreter, "/bin/bash");
  // The last extension gives way to the new one: "TAVI.EXE" becomes "TAVI.cfg", not
  // "TAVI.EXE.cfg".
  ProgramPaths dos = DeriveProgramPaths("/opt/TAVI.EXE", "");
  EXPECT_EQ(dos.config_file, "/opt/TAVI.cfg");  // case kept: Linux names are case-sensitive
  // Without a "/" there is no directory part, so the result is empty rather than "./".
  EXPECT_EQ(DeriveProgramPaths("tavi", "").program_dir, "");
}

// Fixes two places at once: the directory beside the program, /usr/local/bin/, and its prefix
// /usr/local, whose share/tavi/ holds the installed help file and demo net.
constexpr const char* kExecutable = "/usr/local/bin/tavi";

// An installed tavi with configurations in the places named.
struct Installed {
  // The files are made empty, since these tests turn on whether a path exists and not on what it
  // holds.
  explicit Installed(std::vector<std::string> environment,
                     std::initializer_list<const char*> files = {}) {
    env.SetProgramPath(kExecutable);
    env.SetEnvironment(std::move(environment));
    for (const char* file : files) env.AddFile(file, "");
  }
  // Looks at env as it stands at the call, so a test can go on adding files and directories after
  // construction.
  ProgramPaths Located() { return LocateProgramPaths(env); }
  platform::MemoryEnv env;
};

TEST(ProgramPathsTest, ConfigurationSearchOrder) {
  const std::vector<std::string> all = {"TAVIHOME=/h", "HOME=/u", "COMSPEC=/bin/bash"};
  // The first cases also hold files in the later places, so the order decides and not mere
  // presence. In the empty TAVIHOME case, /tavi.cfg would be picked if "" were joined with "/tavi"
  // instead of being left out.
  struct Case {
    const char* name;
    std::vector<std::string> environment;
    std::vector<const char*> files;
    std::string config;
  } cases[] = {
      {"TAVIHOME first", all, {"/h/tavi.cfg", "/usr/local/bin/tavi.cfg", "/u/.config/tavi/tavi.cfg"},
       "/h/tavi.cfg"},
      {"then beside the program", all, {"/usr/local/bin/tavi.cfg", "/u/.config/tavi/tavi.cfg"},
       "/usr/local/bin/tavi.cfg"},
      {"then the user's", all, {"/u/.config/tavi/tavi.cfg"}, "/u/.config/tavi/tavi.cfg"},
      {"TAVIHOME ending in a slash", {"TAVIHOME=/h/"}, {"/h/tavi.cfg"}, "/h/tavi.cfg"},
      {"an empty TAVIHOME is none", {"TAVIHOME=", "HOME=/u"}, {"/tavi.cfg", "/u/.config/tavi/tavi.cfg"},
       "/u/.config/tavi/tavi.cfg"},
      {"XDG_CONFIG_HOME", {"HOME=/u", "XDG_CONFIG_HOME=/x"},
       {"/u/.config/tavi/tavi.cfg", "/x/tavi/tavi.cfg"}, "/x/tavi/tavi.cfg"},
      {"a relative XDG_CONFIG_HOME is ignored", {"HOME=/u", "XDG_CONFIG_HOME=x"},
       {"/u/.config/tavi/tavi.cfg", "x/tavi/tavi.cfg"}, "/u/.config/tavi/tavi.cfg"},
  };
  for (const Case& c : cases) {
    // A new environment for each case keeps one case's files from satisfying the next.
    Installed installed(c.environment);
    for (const char* file : c.files) installed.env.AddFile(file, "");
    ProgramPaths paths = installed.Located();
    EXPECT_EQ(paths.config_file, c.config) << c.name;
    // "(tavidir)" is where the configuration lives.
    EXPECT_EQ(paths.program_dir, c.config.substr(0, c.config.rfind('/') + 1)) << c.name;
  }
  // A directory named tavi.cfg is no configuration.
  Installed dir({"TAVIHOME=/h", "HOME=/u"}, {"/u/.config/tavi/tavi.cfg"});
  // The directory stands in the first place, so a lookup that asked just whether the path exists
  // would stop here and miss the user's file.
  dir.env.AddDirectory("/h/tavi.cfg");
  EXPECT_EQ(dir.Located().config_file, "/u/.config/tavi/tavi.cfg");
  Installed shell(all, {"/h/tavi.cfg"});
  EXPECT_EQ(shell.Located().interpreter, "/bin/bash");
  // The program is named after the place of the configuration, /h/tavi, although the executable is
  // /usr/local/bin/tavi.
  EXPECT_EQ(shell.Located().program, "/h/tavi");
}

TEST(ProgramPathsTest, HelpFileBesideTheConfigurationElseTheProgramElseInstalled) {
  // The configuration stays in the user's directory while each case drops the help file that won
  // before, which uncovers the next place.
  struct Case {
    std::vector<const char*> files;
    std::string help;
  } cases[] = {
      {{"/u/.config/tavi/tavi.hlp", "/usr/local/bin/tavi.hlp", "/usr/local/share/tavi/tavi.hlp"},
       "/u/.config/tavi/tavi.hlp"},
      {{"/usr/local/bin/tavi.hlp", "/usr/local/share/tavi/tavi.hlp"}, "/usr/local/bin/tavi.hlp"},
      {{"/usr/local/share/tavi/tavi.hlp"}, "/usr/local/share/tavi/tavi.hlp"},
      {{}, "/u/.config/tavi/tavi.hlp"},  // none: help shows nothing
  };
  for (const Case& c : cases) {
    Installed installed({"HOME=/u"}, {"/u/.config/tavi/tavi.cfg"});
    for (const char* file : c.files) installed.env.AddFile(file, "");
    EXPECT_EQ(installed.Located().help_file, c.help);
  }
}

TEST(ProgramPathsTest, NoConfigurationNamesEveryPlaceAndHowToStart) {
  // The message ends with these parts in the order init, demo, manual; the demo part depends on a
  // demo net being found.
  const std::string init =
      "始めるには、ネットの netid (ログの名前の頭) とログのあるディレクトリを指定して"
      "設定ファイルを作ります:\n  tavi --init NETID LOGDIR\n";
  const std::string demo = "すぐに試すには、付属のデモのネットを開きます:\n  tavi --demo\n";
  const std::string manual = "設定の書き方は man tavi にあります。";
  // Installed, with the demo net beside the help file.
  Installed installed({"TAVIHOME=/h", "HOME=/u"}, {"/usr/local/share/tavi/demo.cfg"});
  // A demo net needs both demo.cfg and the demo directory; the file was added above.
  installed.env.AddDirectory("/usr/local/share/tavi/demo");
  EXPECT_EQ(ExitMessageOf([&] { installed.Located(); }),
            "設定ファイルがみつかりません。次の順に探しました:\n"
            "  /h/tavi.cfg\n"
            "  /usr/local/bin/tavi.cfg\n"
            "  /u/.config/tavi/tavi.cfg\n" +
                init + demo + manual);
  // A build tree, with no home: the demo net lies beside the program.
  Installed built({}, {"/usr/local/bin/demo.cfg"});
  // With no variables set, the executable's place is the one place left to list.
  built.env.AddDirectory("/usr/local/bin/demo");
  EXPECT_EQ(ExitMessageOf([&] { built.Located(); }),
            "設定ファイルがみつかりません。次の順に探しました:\n"
            "  /usr/local/bin/tavi.cfg\n" +
                init + demo + manual);
  // Without the demo net (its configuration alone is not one), no demo.
  Installed bare({"XDG_CONFIG_HOME=/x"}, {"/usr/local/share/tavi/demo.cfg"});
  // XDG_CONFIG_HOME gives a user's place even without HOME, so two places are listed.
  EXPECT_EQ(ExitMessageOf([&] { bare.Located(); }),
            "設定ファイルがみつかりません。次の順に探しました:\n"
            "  /usr/local/bin/tavi.cfg\n"
            "  /x/tavi/tavi.cfg\n" +
                init + manual);
}

TEST(ProgramPathsTest, UserDirectoriesFollowTheXdgVariablesElseHome) {
  // "/s/" checks that a trailing slash is not doubled: it gives /s/tavi/. With neither variable
  // nor HOME the answer is "", not a path from the root.
  struct Case {
    std::vector<std::string> environment;
    std::string config, state, cache;
  } cases[] = {
      {{"HOME=/u"}, "/u/.config/tavi/", "/u/.local/state/tavi/", "/u/.cache/tavi/"},
      {{"HOME=/u/", "XDG_CONFIG_HOME=/c", "XDG_STATE_HOME=/s/", "XDG_CACHE_HOME=/k"},
       "/c/tavi/", "/s/tavi/", "/k/tavi/"},
      // A relative or empty variable is passed over, as the rules say.
      {{"HOME=/u", "XDG_STATE_HOME=rel", "XDG_CACHE_HOME="}, "/u/.config/tavi/",
       "/u/.local/state/tavi/", "/u/.cache/tavi/"},
      {{}, "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserConfigDirectory(c.environment), c.config);
    EXPECT_EQ(UserStateDirectory(c.environment), c.state);
    EXPECT_EQ(UserCacheDirectory(c.environment), c.cache);
  }
}

}  // namespace
}  // namespace tavi
