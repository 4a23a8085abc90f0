#include "startup/scan_command.h"

#include <gtest/gtest.h>

#include "platform/packed_time.h"
#include "startup/startup.h"
#include "testing/test_app.h"

namespace tavi {
namespace {

constexpr std::string_view kConfig =
    "netid pc\r\n"
    "logdir /logs\r\n"
    "idxdir /work\r\n"
    "incremental on\r\n";

// Five lines, each ended by CR LF; the line total checked at the end of the first test counts on
// that.
std::string Note(int n, const char* date) {
  return "Note " + std::to_string(n) + "(FOO)\r\n[ BASENOTE ]\r\nFrom : x\r\nDate : " + date +
         "\r\nbody\r\n";
}

struct ScanRun {
  ScanRun() {
    env.AddFile("/tavi/tavi.cfg", kConfig);
    env.AddDirectory("/logs");
    env.AddDirectory("/work");
  }
  int Run(std::vector<std::string> args) {
    return RunProgram(env, args);
  }
  platform::MemoryEnv env;
};

TEST(ScanCommandTest, ScansSavesAndSummarises) {
  ScanRun t;
  uint32_t day = platform::PackDateTime({1995, 6, 10, 0, 0, 0});
  t.env.AddFile("/logs/pc0610.log", Note(1, "95/06/10 10:00:00") + Note(2, "95/06/10 11:00:00") +
                                        "Number : 1\r\nSender : y\r\nStamp  : 95/06/10 12:00:00\r\n",
                day);
  EXPECT_EQ(t.Run({"--scan", "pc"}), 0);
  EXPECT_EQ(t.env.standard_output(),
            "2 articles, 1 mails, 0 topics, 1 boards, 1 logs, 2 new articles\n");
  EXPECT_EQ(t.env.error_output(), "");
  ASSERT_TRUE(t.env.FileContent("/work/pctavi.idx"));
  EXPECT_EQ(t.env.OpenCount("/tavi/tavi.cfg"), 1) << "one opening for both sections";

  // The next run loads the index and reads only what the log gained.
  t.env.AddFile("/logs/pc0610.log",
                *t.env.FileContent("/logs/pc0610.log") + Note(3, "95/06/11 10:00:00"), day + 1);
  // This run needs its own App because the index is inspected afterwards. RunScanCommand expects
  // the paths to be set already, which RunProgram does before calling it.
  App app(t.env);
  app.paths = DeriveProgramPaths("/tavi/tavi", "");
  RunScanCommand(app, "pc");
  EXPECT_EQ(ScanSummary(app.log_index),
            "3 articles, 1 mails, 0 topics, 1 boards, 1 logs, 1 new articles\n");
  // Two notes of five lines and a mail of three make 13 in the first run; the added note brings 5
  // more.
  EXPECT_EQ(app.log_index.log_files()[0].lines, 18u);  // counted across both runs
}

// On a terminal a scan of many logs says how far it is on the standard error
// stream and clears the line at the end; elsewhere it says nothing.
TEST(ScanCommandTest, ProgressOnlyOnATerminal) {
  for (bool terminal : {true, false}) {
    ScanRun t;
    t.env.SetErrorIsTerminal(terminal);
    std::string progress;
    for (int i = 1; i <= 12; ++i) {
      std::string name = (i < 10 ? "pc060" : "pc06") + std::to_string(i) + ".log";
      t.env.AddFile("/logs/" + name, Note(i, "95/06/10 10:00:00"),
                    platform::PackDateTime({1995, 6, 10, i, 0, 0}));
      // The count is of the logs done before the named one, so the messages go from 0 of 12 to 11
      // of 12.
      progress += "\rscanned " + std::to_string(i - 1) + " of 12 logs: " + name;
    }
    // The line is blanked with as many spaces as the last message is long: "scanned 11 of 12 logs:
    // pc0612.log" has 33 characters.
    progress += "\r" + std::string(33, ' ') + "\r";
    EXPECT_EQ(t.Run({"--scan", "pc"}), 0);
    EXPECT_EQ(t.env.error_output(), terminal ? progress : "") << terminal;
    EXPECT_EQ(t.env.standard_output(),
              "12 articles, 0 mails, 0 topics, 1 boards, 12 logs, 12 new articles\n");
  }
}

TEST(ScanCommandTest, AFatalErrorIsPrintedAndEndsWithOne) {
  ScanRun t;
  t.env.AddFile("/logs/pc.log", "Note 1(FOO)\r\n[ NOTE ]\r\n");
  EXPECT_EQ(t.Run({"--scan", "pc"}), 1);
  // One newline belongs to the message itself, the other is added when it is reported.
  EXPECT_EQ(t.env.error_output(), "pc.log(2) : 不正な記述が有りました\n\n");
  EXPECT_EQ(t.env.standard_output(), "");
  EXPECT_FALSE(t.env.FileContent("/work/pctavi.idx"));
}

TEST(ScanCommandTest, OnlyANetOfTheConfigurationIsScanned) {
  struct Case {
    std::string config;
    std::string netid;
    std::string error;  // "" for a scan
  } cases[] = {
      {std::string(kConfig), "PC", ""},
      {std::string(kConfig), "pcx", "ネット pcx は /tavi/tavi.cfg に登録されていません\n"},
      {std::string(kConfig), "xy", "ネット xy は /tavi/tavi.cfg に登録されていません\n"},
      // A log file opens a net for reading, but is no net to index.
      {std::string(kConfig), "/logs/pc0610.log",
       "ネット /logs/pc0610.log は /tavi/tavi.cfg に登録されていません\n"},
      {std::string(kConfig), "logs/pc", "ネット logs/pc は /tavi/tavi.cfg に登録されていません\n"},
      // Section "ab" takes every argument it begins, "abc" included.
      {"netid ab\r\nnetid abc\r\nlogdir /logs\r\nidxdir /work\r\n", "abc",
       "ネット abc は netid ab に先頭が一致するため開けません\n"},
      {"netid abc\r\nlogdir /logs\r\nidxdir /work\r\nnetid ab\r\n", "abc", ""},
  };
  for (const Case& c : cases) {
    ScanRun t;
    t.env.AddFile("/tavi/tavi.cfg", c.config);
    t.env.AddFile("/logs/pc0610.log", Note(1, "95/06/10 10:00:00"));
    t.env.AddFile("/logs/abc0610.log", Note(1, "95/06/10 10:00:00"));
    EXPECT_EQ(t.Run({"--scan", c.netid}), c.error.empty() ? 0 : 1) << c.netid;
    EXPECT_EQ(t.env.error_output(), c.error) << c.netid;
    if (c.error.empty()) continue;
    EXPECT_EQ(t.env.standard_output(), "") << c.netid;
    for (std::string name : {"pc", "tmp", "ab"}) {
      EXPECT_FALSE(t.env.FileContent("/work/" + name + "tavi.idx")) << c.netid;
    }
  }
}

// A scan that finds no log says which directory it read and what names it
// takes; it has still indexed the net (an empty one), so it succeeds.
TEST(ScanCommandTest, NoLogFoundSaysWhereAndWhatNames) {
  ScanRun t;
  t.env.AddFile("/tavi/tavi.cfg", kConfig);
  t.env.AddFile("/logs/capture.log", Note(1, "95/06/10 10:00:00"));  // not a log of pc
  EXPECT_EQ(t.Run({"--scan", "pc"}), 0);
  EXPECT_EQ(t.env.standard_output(),
            "0 articles, 0 mails, 0 topics, 0 boards, 0 logs, 0 new articles\n");
  EXPECT_EQ(t.env.error_output(),
            "ログがみつかりません。読んだディレクトリ: /logs/\n"
            "ログとして読むのは、名前が pc で始まり \".log\" か \".lo2\" を含むもの "
            "(pc0612.log, pc0612.lo2) と、番号の付いたもの (pc.001) です "
            "(file.log, pool.log, chat.log, talk.log, dir.log を含む名前は除きます)\n");
  // With a log, nothing but the summary.
  ScanRun found;
  found.env.AddFile("/tavi/tavi.cfg", kConfig);
  found.env.AddFile("/logs/pc0610.log", Note(1, "95/06/10 10:00:00"));
  EXPECT_EQ(found.Run({"--scan", "pc"}), 0);
  EXPECT_EQ(found.env.error_output(), "");
}

TEST(ScanCommandTest, HelpAndVersionGoToTheStandardOutput) {
  ScanRun t;
  EXPECT_EQ(t.Run({"--version"}), 0);
  EXPECT_EQ(t.env.standard_output(), "tavi 0.Z00A\n");
  EXPECT_EQ(t.Run({"-V"}), 1);
  EXPECT_EQ(t.env.error_output(), " TＡVi  0.Z00A \n");
}

}  // namespace
}  // namespace tavi
