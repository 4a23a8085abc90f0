#include "startup/export_command.h"

#include <gtest/gtest.h>

#include "platform/packed_time.h"
#include "startup/startup.h"
#include "testing/memory_env.h"

namespace tavi {
namespace {

struct ExportRun {
  ExportRun() {
    env.AddFile("/tavi/tavi.cfg", "netid pc\r\nlogdir /logs\r\nidxdir /work\r\n");
    env.AddDirectory("/logs");
    env.AddDirectory("/work");
    env.AddDirectory("/out");
    // The log holds one base note of board FOO and no mail or topic, which gives the counts 1, 0
    // and 0 in both summary lines.
    env.AddFile("/logs/pc0610.log",
                "Note 1(FOO)\r\n[ BASENOTE ]\r\nTitle: t\r\nBytes: 5  Author: X (y)  Date : 95/06/10 10:00:00\r\n"
                "\r\nbody\r\n",
                platform::PackDateTime({1995, 6, 10, 0, 0, 0}));
  }
  platform::MemoryEnv env;
};

TEST(ExportCommandTest, ScansThenExportsAndSummarisesBoth) {
  ExportRun t;
  EXPECT_EQ(RunProgram(t.env, {"--export", "pc", "/out"}), 0);
  EXPECT_EQ(t.env.standard_output(),
            "1 articles, 0 mails, 0 topics, 1 boards, 1 logs, 1 new articles\n"
            "1 articles, 0 mails, 0 topics exported to 3 files in /out, "
            "0 byte sequences replaced by U+FFFD\n");
  EXPECT_EQ(t.env.error_output(), "");
  EXPECT_TRUE(t.env.FileContent("/work/pctavi.idx"));
  EXPECT_NE(t.env.FileContent("/out/pc-board-FOO.mbox").value_or("").find("\nbody\n"),
            std::string::npos);
  // The three files and nothing else: the lock went with the run.
  EXPECT_EQ(t.env.ListDirectory("/out").size(), 3u);
}

// A directory that is not there is made, with those above it.
TEST(ExportCommandTest, AMissingDirectoryIsMade) {
  ExportRun t;
  EXPECT_EQ(RunProgram(t.env, {"--export", "pc", "/new/mail/pc"}), 0);
  EXPECT_EQ(t.env.error_output(), "");
  EXPECT_TRUE(t.env.IsDirectory("/new/mail/pc"));
  EXPECT_NE(t.env.FileContent("/new/mail/pc/pc-board-FOO.mbox").value_or("").find("\nbody\n"),
            std::string::npos);
  EXPECT_EQ(t.env.ListDirectory("/new/mail/pc").size(), 3u);
}

// Nothing is scanned or written for a net that is not in the
// configuration or a directory that cannot be had.
TEST(ExportCommandTest, ANetOutsideTheConfigurationOrNoDirectoryEndsAtOnce) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--export", "xy", "/out"}, "ネット xy は /tavi/tavi.cfg に登録されていません\n"},
      {{"--export", "pc", "/logs/pc0610.log/out"}, "/logs/pc0610.log/out が作れません\n"},
      {{"--export", "pc", "/logs/pc0610.log"}, "/logs/pc0610.log はディレクトリではありません\n"},
      // What it writes there would be listed by every scan of the logs.
      {{"--export", "pc", "/logs/"}, "/logs/ はログのディレクトリなので書き出せません\n"},
      {{"--export", "pc", "/work/../logs"}, "/work/../logs はログのディレクトリなので書き出せません\n"},
  };
  for (const Case& c : cases) {
    ExportRun t;
    EXPECT_EQ(RunProgram(t.env, c.args), 1) << c.error;
    EXPECT_EQ(t.env.error_output(), c.error);
    EXPECT_EQ(t.env.standard_output(), "");
    EXPECT_FALSE(t.env.FileContent("/work/pctavi.idx")) << c.error;
    EXPECT_TRUE(t.env.ListDirectory("/out").empty()) << c.error;
    EXPECT_EQ(t.env.ListDirectory("/logs").size(), 1u) << c.error;
  }
}

}  // namespace
}  // namespace tavi
