// tavi --scan as a user runs it: the real binary on a generated net on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "logindex/testing/log_generator.h"
#include "run_program.h"

namespace tavi::testing {
namespace {

std::vector<std::string> Env(const TempDir& home) {
  return {"TAVIHOME=" + home.path(), "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
}

// A net of `articles` in six logs under home/logs, indexed into home/work.
logindex::NetTruth WriteNet(const TempDir& home, int articles, bool incremental) {
  std::filesystem::create_directories(home.path() + "/logs");
  std::filesystem::create_directories(home.path() + "/work");
  home.Write("tavi.cfg", "netid pc\r\nlogdir %TAVIHOME%/logs\r\nidxdir %TAVIHOME%/work\r\n"
                         "logmax 16383\r\nincremental " +
                             std::string(incremental ? "on" : "off") + "\r\n");
  logindex::NetShape shape;
  shape.days = 3;
  shape.connections_per_day = 2;
  shape.articles = articles;
  logindex::LogGenerator generator(shape);
  for (const auto& log : generator.GenerateNet()) home.Write("logs/" + log.name, log.text);
  return generator.truth();
}

std::string Summary(const logindex::NetTruth& t, size_t logs, size_t fresh) {
  return std::to_string(t.articles) + " articles, " + std::to_string(t.mails) + " mails, " +
         std::to_string(t.topics) + " topics, " + std::to_string(t.boards) + " boards, " +
         std::to_string(logs) + " logs, " + std::to_string(fresh) + " new articles\n";
}

int Shell(const std::string& command) { return std::system(command.c_str()); }

std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ScanProcessTest, TheNextRunReadsOnlyWhatChanged) {
  TempDir home;
  logindex::NetTruth truth = WriteNet(home, 200, false);
  ProgramRun first = RunProgram({"--scan", "pc"}, Env(home));
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(first.out, Summary(truth, 6, truth.articles));
  EXPECT_EQ(first.exit_code, 0);

  // Spoil one log behind the index's back, keeping its size and stamp: a run
  // that opened it would fail on its first line.
  std::string log = home.path() + "/logs/pc0610.log";
  ASSERT_EQ(Shell("cp -p " + log + " " + log + ".keep"), 0);
  size_t size = std::filesystem::file_size(log);
  std::string spoiled = "Note 1(X)\r\n[ spoiled ]\r\n";
  home.Write("logs/pc0610.log", spoiled + std::string(size - spoiled.size(), 'x'));
  ASSERT_EQ(Shell("touch -r " + log + ".keep " + log + " && rm " + log + ".keep"), 0);
  ProgramRun second = RunProgram({"--scan", "pc"}, Env(home));
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(second.exit_code, 0);

  // A log that changed is read again, and here it fails with its line.
  ASSERT_EQ(Shell("touch -d '+1 hour' " + log), 0);
  ProgramRun third = RunProgram({"--scan", "pc"}, Env(home));
  EXPECT_EQ(third.err, Utf8(u8"pc0610.log(2) : 不正な記述が有りました\n\n"));
  EXPECT_EQ(third.exit_code, 1);
}

TEST(ScanProcessTest, AKilledRunNeverLeavesAnIndexTheNextRejects) {
  TempDir home;
  logindex::NetTruth truth = WriteNet(home, 3000, false);
  std::string expected = Summary(truth, 6, truth.articles);
  std::string index = home.path() + "/work/pctavi.idx";
  std::string run = "TAVIHOME=" + home.path() + " LC_ALL=C.UTF-8 ";
  // Kill runs at moments spread over a whole scan, the write at its end
  // included; an index is there from the start so that a torn one would show.
  ASSERT_EQ(RunProgram({"--scan", "pc"}, Env(home)).out, expected);
  for (int i = 0; i < 24; ++i) {
    std::filesystem::remove(index);
    ASSERT_EQ(RunProgram({"--scan", "pc"}, Env(home)).exit_code, 0);
    // Forces a rescan and a rewrite: the oldest log looks changed.
    Shell("touch -d '+" + std::to_string(i + 1) + " minutes' " + home.path() + "/logs/pc0610.log");
    Shell(run + "timeout -s KILL 0.00" + std::to_string(1 + i % 9) + " " + TAVI_BINARY +
          " --scan pc >/dev/null 2>&1");
    ProgramRun next = RunProgram({"--scan", "pc"}, Env(home));
    EXPECT_EQ(next.err, "") << i;
    EXPECT_EQ(next.exit_code, 0) << i;
    EXPECT_EQ(next.out, expected) << i;
  }
}

// A scheduled tavi --scan while the net is open, or two terminals: the scans
// start at the same moment, and the second finds what the first saved.
TEST(ScanProcessTest, TwoScansAtOnceBothSucceedWithTheIndexOfOne) {
  TempDir home;
  logindex::NetTruth truth = WriteNet(home, 3000, false);
  std::string expected = Summary(truth, 6, truth.articles);
  std::string index = home.path() + "/work/pctavi.idx";
  ASSERT_EQ(RunProgram({"--scan", "pc"}, Env(home)).out, expected);
  const std::string single = Content(index);
  for (int pair = 0; pair < 30; ++pair) {
    std::filesystem::remove(index);
    StartGate gate;
    StartedProgram a = StartProgram({"--scan", "pc"}, Env(home), &gate);
    StartedProgram b = StartProgram({"--scan", "pc"}, Env(home), &gate);
    gate.Open();
    for (const ProgramRun& run : {FinishProgram(a), FinishProgram(b)}) {
      EXPECT_EQ(run.err, "") << pair;
      EXPECT_EQ(run.exit_code, 0) << pair;
      EXPECT_EQ(run.out, expected) << pair;
    }
    ASSERT_EQ(Content(index), single) << pair;
  }
  EXPECT_EQ(Names(home.path() + "/work"), (std::vector<std::string>{"pctavi.idx", "pctavi.lck"}));
}

// Links planted in the index directory, at the name older runs used for the
// temporary file, at a name of the kind they use now and at the lock's name:
// no scan writes through one or removes one.
TEST(ScanProcessTest, LinksPlantedBesideTheIndexAreNeverFollowed) {
  TempDir home;
  logindex::NetTruth truth = WriteNet(home, 200, false);
  std::string work = home.path() + "/work/";
  std::string logs = home.path() + "/logs/";
  struct Case {
    std::string link, target;
    bool scans;  // else the lock file cannot be opened
  };
  const Case cases[] = {
      {"pctavi.idx~", "pc0611.log", true},
      {"pctavi.idx~AAAAAA", "pc0612.log", true},
      {"pctavi.lck", "pc0610.log", false},
      {"pctavi.lck", "pc0613.log", false},  // dangling: nothing is created
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    std::filesystem::create_symlink("../logs/" + c.target, work + c.link);
    std::string before = Content(logs + c.target);
    bool existed = std::filesystem::exists(logs + c.target);
    ProgramRun run = RunProgram({"--scan", "pc"}, Env(home));
    if (c.scans) {
      EXPECT_EQ(run.err, "") << c.link;
      EXPECT_EQ(run.exit_code, 0) << c.link;
      EXPECT_EQ(run.out, Summary(truth, 6, truth.articles)) << c.link;
    } else {
      EXPECT_EQ(run.err, work + c.link + Utf8(u8" がオープンできません\n")) << c.link;
      EXPECT_EQ(run.exit_code, 1) << c.link;
      EXPECT_FALSE(std::filesystem::exists(work + "pctavi.idx")) << c.link;
    }
    EXPECT_EQ(std::filesystem::exists(logs + c.target), existed) << c.link;
    EXPECT_TRUE(Content(logs + c.target) == before) << c.link << ": the log was written";
    std::error_code error;
    EXPECT_EQ(std::filesystem::read_symlink(work + c.link, error), "../logs/" + c.target) << c.link;
  }
}

}  // namespace
}  // namespace tavi::testing
