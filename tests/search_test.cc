// tavi --search as a user runs it from the shell: the real binary on a net on
// disk, its output in the locale's encoding, grep's exit codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/locale_codec.h"
#include "run_program.h"
#include "tmux_session.h"
#include "testing/mail_topic_logs.h"

namespace tavi::testing {
namespace {

struct SearchNet {
  SearchNet() {
    std::filesystem::create_directories(home.path() + "/logs");
    std::filesystem::create_directories(home.path() + "/work");
    home.Write("tavi.cfg", "netid pc\r\nlogdir %TAVIHOME%/logs\r\nidxdir %TAVIHOME%/work\r\n");
    home.Write("logs/pc0610.log", MailsAndTopicsLog());
    home.Write("logs/pc0611.log", logindex::CrLf({
                                      "Type [?] for help.",
                                      "<FOO>",
                                      "Note 3(FOO)",
                                      "[ BASENOTE ]",
                                      "Title: 表示について",
                                      "Bytes: 10  Author: PCS00004 (ﾀﾛｳ)  Date : 95/06/11 12:00:00",
                                      "",
                                      "画面の表示が\x1b[2J消えます。",
                                      "TAVI で検索",
                                      "",
                                      "Note 3(FOO)",
                                      "[ RESPONSE: 1 ]",
                                      "Title: 表示について",
                                      "Bytes: 10  Author: PCS00005 (はなこ)  Date : 95/06/11 13:00:00",
                                      "",
                                      "ｶﾞｲﾄﾞを見てください。",
                                      "",
                                      "-- DISCONNECTED --",
                                  }));
  }

  ProgramRun Search(const std::vector<std::string>& args, const std::string& locale = "C.UTF-8") {
    std::vector<std::string> all = {"--search"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(all, {"TAVIHOME=" + home.path(), "LC_ALL=" + locale, "PATH=/usr/bin:/bin"});
  }

  TempDir home;
};

TEST(SearchProcessTest, LinesAndExitCodes) {
  SearchNet net;
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
    std::string err;
  } cases[] = {
      // Every matching line of each hit, in UTF-8, in the order of the
      // logs and of the records in each.
      {{"pc", Utf8(u8"はじめまして")},
       0,
       Utf8(u8"mail:1: Title  : はじめまして\nGENERAL:12: Title: はじめまして\n"),
       ""},
      {{"pc", Utf8(u8"表示")},
       0,
       Utf8(u8"mail:1: 表示の件です。\nFOO:3: Title: 表示について\n"
            u8"FOO:3: 画面の表示が^[[2J消えます。\nFOO:3.1: Title: 表示について\n"),
       ""},
      // Words on different lines of one record, any case and width.
      {{"pc", Utf8(u8"ｔａｖｉ"), Utf8(u8"ﾀﾛｳ")},
       0,
       Utf8(u8"FOO:3: Bytes: 10  Author: PCS00004 (ﾀﾛｳ)  Date : 95/06/11 12:00:00\n"
            u8"FOO:3: TAVI で検索\n"),
       ""},
      {{"pc", Utf8(u8"ガイド")}, 0, Utf8(u8"FOO:3.1: ｶﾞｲﾄﾞを見てください。\n"), ""},
      {{"pc", Utf8(u8"再掲")}, 0, Utf8(u8"topic:7: Subject: 再掲\ntopic:7: 再掲です。\n"), ""},
      // Nothing found; "\" is only ever the trail byte of 表.
      {{"pc", Utf8(u8"見当たらない")}, 1, "", ""},
      {{"pc", "\\"}, 1, "", ""},
      {{"pc", "tavi", Utf8(u8"はじめまして")}, 1, "", ""},
      // Trouble.
      {{"pc"}, 2, "", Utf8(u8"--search の後に netid と検索する文字列が必要です\n") +
                          "tavi --search NETID PATTERN...\n"},
      {{"pc", "  "}, 2, "", Utf8(u8"--search の後に netid と検索する文字列が必要です\n") +
                                "tavi --search NETID PATTERN...\n"},
      {{"xx", "a"}, 2, "", Utf8(u8"ネット xx は ") + net.home.path() + Utf8(u8"/tavi.cfg に登録されていません\n")},
  };
  for (const Case& c : cases) {
    ProgramRun run = net.Search(c.args);
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

// A line longer than the screen is found and printed whole, where grep finds
// it too: a match the 80-column cut splits (between ち and は) is no miss.
TEST(SearchProcessTest, ALineLongerThanTheScreenIsFoundAndPrintedWhole) {
  SearchNet net;
  const std::string line = std::string(64, 'a') + "ですね。こんにちは。表示です";
  net.home.Write("logs/pc0612.log", logindex::CrLf({
                                        "<BAR>",
                                        "Note 5(BAR)",
                                        "[ BASENOTE ]",
                                        "Title: 挨拶",
                                        "Bytes: 10  Author: PCS00004 (ﾀﾛｳ)  Date : 95/06/12 12:00:00",
                                        "",
                                        line,
                                        "",
                                        "-- DISCONNECTED --",
                                    }));
  const std::string logs = net.home.path() + "/logs/pc0612.log";
  const std::string pattern = "ですね。こんにちは。表示";
  EXPECT_EQ(std::system(("LC_ALL=C grep -qF '" + pattern + "' '" + logs + "'").c_str()), 0);
  ProgramRun run = net.Search({"pc", Utf8(u8"ですね。こんにちは。表示")});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "BAR:5: " + std::string(64, 'a') + Utf8(u8"ですね。こんにちは。表示です\n"));
  EXPECT_EQ(run.err, "");
}

// grep counts the byte "\" in 表 where tavi finds no character "\": the
// same logs, side by side in one run.
TEST(SearchProcessTest, NoHitWhereGrepMatchesATrailByte) {
  SearchNet net;
  std::string logs = net.home.path() + "/logs/pc0611.log";
  EXPECT_EQ(std::system(("LC_ALL=C grep -qF '\\' '" + logs + "'").c_str()), 0);
  EXPECT_EQ(net.Search({"pc", "\\"}).exit_code, 1);
}

TEST(SearchProcessTest, PatternAndLinesInTheLocalesEncoding) {
  if (std::system("locale -a 2>/dev/null | grep -qix 'ja_JP.eucjp'") != 0) {
    GTEST_SKIP() << "no ja_JP.eucjp locale";
  }
  SearchNet net;
  platform::LocaleCodec euc("EUC-JP");
  ProgramRun run = net.Search({"pc", euc.ToLocale("ｶﾞｲﾄﾞ")}, "ja_JP.eucjp");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, euc.ToLocale("FOO:3.1: ｶﾞｲﾄﾞを見てください。\n"));
}

TEST(SearchProcessTest, TheIndexIsBroughtUpToDateFirst) {
  SearchNet net;
  ASSERT_EQ(net.Search({"pc", Utf8(u8"はじめまして")}).exit_code, 0);
  net.home.Write("logs/pc0612.log", logindex::CrLf({
                                        "Type [?] for help.",
                                        "<BAR>",
                                        "Note 1(BAR)",
                                        "[ BASENOTE ]",
                                        "Title: 新しい記事",
                                        "Bytes: 10  Author: PCS00006 (けん)  Date : 95/06/12 12:00:00",
                                        "",
                                        "はじめまして、けんです。",
                                        "",
                                        "-- DISCONNECTED --",
                                    }));
  ProgramRun run = net.Search({"pc", Utf8(u8"けんです")});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, Utf8(u8"BAR:1: はじめまして、けんです。\n"));
  EXPECT_TRUE(std::filesystem::exists(net.home.path() + "/work"));
}

// On a terminal, side by side in one run: grep passes the escape sequence a
// log holds on to the terminal, which acts on it; tavi --search shows it as
// a mark, as the screen does.
TEST(SearchProcessTest, AnEscapeInALineNeverReachesTheTerminal) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
  SearchNet net;
  const std::string& home = net.home.path();
  const std::string pattern = Utf8(u8"消えます");
  const std::string log = home + "/logs/pc0611.log";
  auto typescript = [&](const std::string& name, const std::string& command) {
    std::string path = home + "/" + name;
    std::string run = "script -q -e -c " + ShellQuote(command) + " " + ShellQuote(path) + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0) << command;
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  std::string tavi = typescript("tavi.typescript", "env TAVIHOME=" + ShellQuote(home) +
                                                       " LC_ALL=C.UTF-8 " + TAVI_BINARY +
                                                       " --search pc " + ShellQuote(pattern));
  std::string grep = typescript("grep.typescript", "iconv -f CP932 -t UTF-8 " + ShellQuote(log) +
                                                       " | grep -F " + ShellQuote(pattern));
  EXPECT_NE(grep.find("\x1b[2J"), std::string::npos) << grep;
  EXPECT_EQ(tavi.find('\x1b'), std::string::npos) << tavi;
  EXPECT_NE(tavi.find(Utf8(u8"FOO:3: 画面の表示が^[[2J消えます。")), std::string::npos) << tavi;
}

}  // namespace
}  // namespace tavi::testing
