/*
 * Checks the syntax layer from both ends: SplitKeyValue and the substitution functions are called
 * directly, while the value parsers are reached through ResetSettings on a configuration held by
 * TestConfig. Failures are compared as the whole exit message, so path, line number and wording
 * are all pinned.
 */
#include "config/config_reader.h"

#include <gtest/gtest.h>

#include "config/key_table.h"
#include "testing/test_config.h"

namespace tavi {
namespace {

TEST(SplitKeyValueTest, CutsCommentKeyAndValue) {
  struct Case {
    std::string line, key, value;
  } cases[] = {
      {"logdir c:/log ; main logs", "logdir", "c:/log"},
      {"prompt\t  MAIN>  x  ", "prompt", "MAIN>  x"},
      {"highspeed", "highspeed", ""},
      {" indented value", "", "indented value"},
      {"; comment", "", ""},
      {"", "", ""},
      // A ";" byte inside a double-byte character does not start a comment.
      {"header \x81\x3Bx;y", "header", "\x81\x3Bx"},
  };
  // The case owns the line, so the views in kv stay valid for both comparisons.
  for (const auto& c : cases) {
    KeyValue kv = SplitKeyValue(c.line);
    EXPECT_EQ(kv.key, c.key) << c.line;
    EXPECT_EQ(kv.value, c.value) << c.line;
  }
}

// Each value type's rejection, reported with the line number of the bad line.
TEST(ConfigReaderTest, RejectionsCarryTheLineNumber) {
  struct Case {
    std::string line, message;
  } cases[] = {
      {"viewlinemax -5", "viewlinemax は負の数を指定できません"},
      {"logmax 40000", "logmax は負の数を指定できません"},
      {"star1 0x10000", "star1 が不正です"},
      {"star2 -1", "star2 が不正です"},
      {"highspeed On", "環境ファイルに不正な記述があります"},
      {"editor " + std::string(73, 'x'), "設定文字列が長すぎます"},
      {"editor x%LONG%", "参照している環境変数が長すぎます"},
      {"logdir /nowhere", "/nowhere/ がみつかりません"},
      {"tmpdir " + std::string(73, 'd'), "設定文字列が長すぎます"},
      {"upsystem ktxmmm", "upsystem が不正です"},
  };
  for (const auto& c : cases) {
    std::string config;
    // Eleven comment lines put the tested line at 12, which shows that lines without a key are
    // counted too.
    for (int i = 1; i < 12; ++i) config += "; line " + std::to_string(i) + "\n";
    config += c.line + "\n";
    TestConfig t(config);
    // With "editor x%LONG%" the expanded text would have 1 + 75 = 76 bytes, beyond kSettingLimit.
    t.env.SetEnvironment({"LONG=" + std::string(75, 'v')});
    std::string got = ExitMessageOf([&] { ResetSettings(t.reading); });
    EXPECT_EQ(got, "/tavi/tavi.cfg 行 12: " + c.message) << c.line;
  }
}

TEST(ConfigReaderTest, ValuesAsStored) {
  TestConfig t(
      "viewlinemax 70000\n"
      "logmax 12abc\n"
      "savertime\n"
      "star1 0x777\n"
      "star2 010\n"
      "prompt (space)MAIN>(space)\n"
      "closed a(sc)b(tab)c\n"
      "logdir /logs\n"
      "idxdir\n"
      "highspeed off\n"
      "window 赤反転\n"
      "title 黄下線点滅\n"
      "key なし\n"
      "notecursor 緑反転\n"
      "boardcursor\n"
      "upsystem KTXzmm\n"
      "unknownkey 5\n"
      "  logmax 1\n");
  // ParseDirectory asks the environment whether the directory exists, so it has to be there before
  // the reading.
  t.env.AddDirectory("/logs");
  ResetSettings(t.reading);
  const Settings& s = t.settings;
  // 70000 - 65536 = 4464.
  EXPECT_EQ(s.viewlinemax, 4464);
  // Also shows that the indented "  logmax 1" at the end is skipped; otherwise this would be 1.
  EXPECT_EQ(s.logmax, 12);
  EXPECT_EQ(s.savertime, 0);
  EXPECT_EQ(s.star1, 0x777);
  EXPECT_EQ(s.star2, 8);
  EXPECT_EQ(s.prompt, " MAIN> ");
  EXPECT_EQ(s.closed, "a;b\tc");
  EXPECT_EQ(s.logdir, "/logs/");
  // An empty value gets the closing slash like any other and so names the root.
  EXPECT_EQ(s.idxdir, "/");
  EXPECT_FALSE(s.highspeed);
  EXPECT_EQ(s.window, 0xFF45);
  EXPECT_EQ(s.title, 0xFFCB);
  // "なし" holds no colour or effect word, so this is plain white.
  EXPECT_EQ(s.key, 0xFFE1);
  // ParseCursor drops the green and keeps the reverse bit.
  EXPECT_EQ(s.notecursor, 4);
  EXPECT_EQ(s.boardcursor, 0);
  EXPECT_EQ(s.dialect, &DialectOf(UpSystem::KTXzmm));
}

TEST(ExpandEnvironmentTest, OneSubstitutionPerVariable) {
  struct Case {
    std::vector<std::string> environment;
    std::string text, expanded;
  } cases[] = {
      {{"TEMP=c:/tmp"}, "vz %TEMP%/x.txt", "vz c:/tmp/x.txt"},
      {{}, "vz %TEMP%/x.txt", "vz %TEMP%/x.txt"},
      {{"A=1"}, "ed %A% %A%", "ed 1 %A%"},
      // Only the first occurrence of the name is considered.
      {{"PATH=p"}, "%PATHX% %PATH%", "%PATHX% %PATH%"},
      {{"A=%B%", "B=2"}, "x %A%", "x 2"},
      {{"A=1"}, "A% x %A%", "A% x %A%"},  // the first occurrence opens the text
  };
  for (const auto& c : cases) {
    TestConfig t;
    t.env.SetEnvironment(c.environment);
    std::string text = c.text;
    ExpandEnvironment(t.reading, text);
    EXPECT_EQ(text, c.expanded) << c.text;
  }
  // An entry without "=" ends the program even though the text "x" refers to no variable.
  TestConfig broken;
  broken.env.SetEnvironment({"NOEQUALS"});
  std::string text = "x";
  EXPECT_EQ(ExitMessageOf([&] { ExpandEnvironment(broken.reading, text); }),
            "環境変数が破壊されています");
}

// The "(b)" made from "(a)" stays, while the "(b)" already in the text becomes "B". The pair 95h
// 5Ch is one double-byte character and is copied whole.
TEST(SubstituteNamesTest, ReplacementsAreNeverExaminedAgain) {
  const NameReplacement table[] = {{"(a)", "(b)"}, {"(b)", "B"}, {"(ab)", "X"}};
  std::string text = "(a)(b)(ab)\x95\x5C(b)";
  SubstituteNames(text, table);
  EXPECT_EQ(text, "(b)BX\x95\x5C" "B");

  std::string command = "fmt (file) > (file).out";
  // The replacement contains the name itself, so a search restarting at the insertion would never
  // finish.
  ReplaceAll(command, "(file)", "(file)x");
  EXPECT_EQ(command, "fmt (file)x > (file)x.out");
}

}  // namespace
}  // namespace tavi
