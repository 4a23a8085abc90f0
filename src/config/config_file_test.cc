#include "config/config_file.h"

#include <gtest/gtest.h>

#include "config/key_table.h"
#include "config/nets.h"
#include "testing/test_config.h"
#include "testing/utf8_literal.h"

namespace tavi {
namespace {

std::vector<std::string> Lines(platform::Env& env, std::string_view path) {
  File file = OpenConfigFile(env, path);
  LineBuffer line;
  std::vector<std::string> lines;
  while (ReadLine(file, line)) lines.emplace_back(line.view());
  return lines;
}

// A file written in UTF-8 reads as the same file written in Shift-JIS; one
// in Shift-JIS (or plain ASCII) reads as it stands.
TEST(ConfigFileTest, Utf8IsReadAsShiftJis) {
  const std::string sjis = "netname 会議室 ; コメント\r\nwindow 赤反転\r\n\r\n  ①ⅰ～\r\nx\x1A" "y\r\n";
  const std::string utf8 =
      Utf8(u8"netname 会議室 ; コメント\r\nwindow 赤反転\r\n\r\n  ①ⅰ～\r\nx\x1A" u8"y\r\n");
  const std::vector<std::string> lines = {"netname 会議室 ; コメント", "window 赤反転", "", "  ①ⅰ～", "x"};
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {"Shift-JIS", sjis, lines},
      {"UTF-8", utf8, lines},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8, lines},
      {"ASCII", "editor vi\r\nnetid pc\n", {"editor vi", "netid pc"}},
      {"a byte-order mark alone", "\xEF\xBB\xBF" "editor vi\n", {"editor vi"}},
      // Half-width kana make no well-formed UTF-8 here (B1h is no lead byte).
      {"Shift-JIS with half-width kana", "netname \xB1\xB2\xB3\n", {"netname \xB1\xB2\xB3"}},
  };
  for (const Case& c : cases) {
    platform::MemoryEnv env;
    env.AddFile("/c.cfg", c.content);
    EXPECT_EQ(Lines(env, "/c.cfg"), c.lines) << c.name;
  }
}

// Every reading of the configuration takes it in UTF-8: the net list, the
// global settings and a net's section.
TEST(ConfigFileTest, EveryReadingTakesUtf8) {
  TestConfig t(Utf8(u8"; 設定\nnetname 全体\nwindow 黄下線\nnetid pc\nnetname パソコン通信\n"
                    u8"prompt メイン>\nnetid ab\n"));
  std::vector<NetEntry> nets = ListNets(t.reading);
  ASSERT_EQ(nets.size(), 2u);
  EXPECT_EQ(nets[0].display_name, "パソコン通信");
  EXPECT_EQ(nets[1].display_name, "全体");
  ResetSettings(t.reading);
  EXPECT_EQ(t.settings.window, 0xFFC9);  // yellow, underlined
  ReadNetSettings(t.reading, "pc");
  EXPECT_EQ(t.settings.prompt, "メイン>");
  EXPECT_EQ(t.settings.netname, "パソコン通信");
}

// Line numbers in messages are those of the file, also after lines of
// many-byte characters; a character Shift-JIS cannot hold is named with its
// line where it would be read, and passes where nothing is read.
TEST(ConfigFileTest, LineNumbersAndCharactersWithoutAShiftJisForm) {
  struct Case {
    const char* name;
    std::string config;
    std::string message;
  } cases[] = {
      {"a bad value", Utf8(u8"; 日本語の説明\r\nnetname 会議室\r\n\r\n  字下げ\r\nhighspeed オン\r\n"),
       "/tavi/tavi.cfg 行 5: 環境ファイルに不正な記述があります"},
      {"in a value", Utf8(u8"netname 会議室\nnetid pc\nnetname 絵文字😀\n"),
       "/tavi/tavi.cfg 行 3: Shift-JIS にない文字 U+1F600 があります (UTF-8 の設定ファイルとして読んでいます)"},
      {"in a key", Utf8(u8"; x\nnetnamé x\n"),
       "/tavi/tavi.cfg 行 2: Shift-JIS にない文字 U+00E9 があります (UTF-8 の設定ファイルとして読んでいます)"},
      {"in a comment", Utf8(u8"netname 会議室 ; 😀\n  😀 indented\n;😀\nhighspeed On\n"),
       "/tavi/tavi.cfg 行 4: 環境ファイルに不正な記述があります"},
  };
  for (const Case& c : cases) {
    TestConfig t(c.config);
    EXPECT_EQ(ExitMessageOf([&] { ResetSettings(t.reading); }), c.message) << c.name;
  }
  // Where nothing is read, the character is a "?".
  platform::MemoryEnv env;
  env.AddFile("/c.cfg", Utf8(u8"editor vi ; 😀 é\n  😀\n"));
  EXPECT_EQ(Lines(env, "/c.cfg"), (std::vector<std::string>{"editor vi ; ? ?", "  ?"}));
}

TEST(ConfigFileTest, MissingFileIsTheOpenFailure) {
  platform::MemoryEnv env;
  EXPECT_EQ(ExitMessageOf([&] { OpenConfigFile(env, "/none.cfg"); }), "/none.cfg がオープンできません");
}

}  // namespace
}  // namespace tavi
