// tavi --scan as a user runs it: the real binary on a generated net on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>

#include <sys/stat.h>

#include "run_program.h"
#include "tmux_session.h"
#include "testing/log_generator.h"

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

// A home whose configuration names net pc, with the generator's logs of it
// in logs/: two a day for six days, `articles` articles (0: the generator's
// own number). The log names come sorted.
struct TwelveLogNet {
  std::vector<std::string> logs;
  logindex::NetTruth truth;
};
TwelveLogNet WriteTwelveLogNet(const TempDir& home, int articles = 0) {
  std::filesystem::create_directories(home.path() + "/logs");
  std::filesystem::create_directories(home.path() + "/work");
  home.Write("tavi.cfg", "netid pc\r\nlogdir %TAVIHOME%/logs\r\nidxdir %TAVIHOME%/work\r\n");
  logindex::NetShape shape;
  shape.days = 6;
  shape.connections_per_day = 2;
  if (articles > 0) shape.articles = articles;
  logindex::LogGenerator generator(shape);
  TwelveLogNet net;
  for (const auto& log : generator.GenerateNet()) {
    home.Write("logs/" + log.name, log.text);
    net.logs.push_back(log.name);
  }
  std::sort(net.logs.begin(), net.logs.end());
  net.truth = generator.truth();
  return net;
}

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

// The index holds a log's size and offsets in 32 bits: a log that has grown
// past 4 GiB (a sparse file here, cheap to make) ends the scan with its name,
// before anything is read or saved, never cut silently.
TEST(ScanProcessTest, ALogTooLargeForTheIndexIsNamedNotCut) {
  TempDir home;
  WriteNet(home, 50, true);
  ASSERT_EQ(RunProgram({"--scan", "pc"}, Env(home)).exit_code, 0);
  const std::string index = Content(home.path() + "/work/pctavi.idx");
  std::string log = home.path() + "/logs/pc0610.log";
  std::filesystem::resize_file(log, (uint64_t{1} << 32) + 10);
  struct stat st;
  ASSERT_EQ(stat(log.c_str(), &st), 0);
  if (static_cast<uint64_t>(st.st_blocks) * 512 > (uint64_t{1} << 30)) {
    std::filesystem::remove(log);
    GTEST_SKIP() << "the file system makes no sparse files";
  }
  ProgramRun run = RunProgram({"--scan", "pc"}, Env(home));
  EXPECT_EQ(run.err, log + Utf8(u8" が大きすぎます (4 GiB 以上のログは読めません)\n"));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(Content(home.path() + "/work/pctavi.idx"), index);
}

// On a terminal (script gives the scan one) a net of many logs shows how far
// the scan is on the standard error stream, the line cleared before the
// summary; with the streams redirected nothing but the summary is written.
TEST(ScanProcessTest, ProgressOnATerminalOnly) {
  if (Shell("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script command";
  TempDir home;
  TwelveLogNet net = WriteTwelveLogNet(home, 300);
  const std::vector<std::string>& logs = net.logs;
  ASSERT_EQ(logs.size(), 12u);
  std::string summary = Summary(net.truth, 12, net.truth.articles);
  summary.pop_back();

  std::string command = "env -i TAVIHOME=" + home.path() + " LC_ALL=C.UTF-8 " + TAVI_BINARY + " --scan pc";
  std::string shown = CommandOutput("script -qec " + ShellQuote(command) + " /dev/null </dev/null");
  std::string progress;
  size_t widest = 0;
  for (size_t i = 0; i < logs.size(); ++i) {
    std::string line = "scanned " + std::to_string(i) + " of 12 logs: " + logs[i];
    progress += "\r" + line;
    widest = std::max(widest, line.size());
  }
  progress += "\r" + std::string(widest, ' ') + "\r";
  EXPECT_EQ(shown, progress + summary + "\r\n");

  std::filesystem::remove(home.path() + "/work/pctavi.idx");
  ProgramRun redirected = RunProgram({"--scan", "pc"}, Env(home));
  EXPECT_EQ(redirected.err, "");
  EXPECT_EQ(redirected.out, summary + "\n");
}

// A log named with an escape sequence that sets the terminal's title: in a
// pty, the progress line and then the fatal message of a later scan show it
// with its control bytes in caret form, as `cat -v` shows the name in the
// same run, and no escape byte reaches the terminal.
TEST(ScanProcessTest, NamesReachTheTerminalWithTheirControlBytesShown) {
  if (Shell("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script command";
  TempDir home;
  WriteTwelveLogNet(home);
  const std::string hostile = "pc0699\x1b]0;pwned\x07.log";
  home.Write("logs/" + hostile, "MAIN>\r\n");
  const std::string shown_name = "pc0699^[]0;pwned^G.log";

  std::string tavi = "env -i TAVIHOME=" + home.path() + " LC_ALL=C.UTF-8 " + TAVI_BINARY + " --scan pc";
  std::string command = tavi + "; ls -1N " + ShellQuote(home.path() + "/logs") + " | cat -v";
  std::string shown = CommandOutput("script -qec " + ShellQuote(command) + " /dev/null </dev/null");
  EXPECT_NE(shown.find("logs: " + shown_name), std::string::npos) << shown;
  EXPECT_NE(shown.find("\n" + shown_name + "\r\n"), std::string::npos) << shown;  // cat -v
  EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\x07'), std::string::npos) << shown;

  // The log changed and no longer reads: the message names it.
  home.Write("logs/" + hostile, "Note 1(FOO)\r\n[ BASENOTE ]\r\nFrom : x\r\nDate : 95/13/10 12:00:00\r\n");
  ASSERT_EQ(Shell("touch -d '+1 hour' " + ShellQuote(home.path() + "/logs/" + hostile)), 0);
  shown = CommandOutput("script -qec " + ShellQuote(tavi) + " /dev/null </dev/null");
  EXPECT_NE(shown.find(shown_name + "(4) : "), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\x07'), std::string::npos) << shown;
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

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lets any user read and search everything under the directory, so that a
// child without root's rights can run on it.
void OpenToEveryone(const std::string& dir) {
  namespace fs = std::filesystem;
  fs::permissions(dir, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    fs::perms add = fs::perms::others_read;
    if (e.is_directory()) add |= fs::perms::others_exec;
    fs::permissions(e.path(), add, fs::perm_options::add);
  }
}

// A directory or log the program may not read ends the scan with its path,
// and the index keeps everything it held: an unreadable directory is not an
// empty one. Permissions do not bind root, so a run as root makes the child
// another user.
TEST(ScanProcessTest, AnUnreadableLogDirectoryOrLogStopsTheScanAndKeepsTheIndex) {
  struct Case {
    const char* name;
    const char* spoil;    // shell commands run in the log directory
    const char* failing;  // the path reported, after the log directory
  };
  const Case cases[] = {
      {"a log that leads nowhere", "rm pc0610.log && ln -s gone.log pc0610.log", "pc0610.log"},
      {"a changed log that may not be read", "touch -d '+1 hour' pc0610.log && chmod 000 pc0610.log",
       "pc0610.log"},
      {"a directory that may not be read", "chmod 000 .", ""},
      {"a directory that may be read but not searched", "chmod 444 .", "pc0610.lo2"},
  };
  for (const Case& c : cases) {
    TempDir home;
    WriteNet(home, 60, false);
    std::string logs = home.path() + "/logs/";
    std::string index = home.path() + "/work/pctavi.idx";
    ASSERT_EQ(RunProgram({"--scan", "pc"}, Env(home)).exit_code, 0) << c.name;
    ASSERT_TRUE(std::filesystem::exists(logs + "pc0610.log")) << c.name;
    std::string saved = ReadFile(index);
    // Whoever runs it could write the index: only the scan keeps it.
    OpenToEveryone(home.path());
    ASSERT_EQ(Shell("chmod 777 " + home.path() + "/work && chmod 666 " + index), 0);
    ASSERT_EQ(Shell("cd " + logs + " && " + c.spoil), 0) << c.name;
    ProgramRun run = RunProgram({"--scan", "pc"}, Env(home),
                                ChildSetup{geteuid() == 0 ? kNobody : -1});
    Shell("chmod 755 " + logs);
    if (run.exit_code == kChildSetupFailed) GTEST_SKIP() << "cannot run as another user";
    EXPECT_EQ(run.err, logs + c.failing + Utf8(u8" がオープンできません\n")) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.exit_code, 1) << c.name;
    EXPECT_TRUE(ReadFile(index) == saved) << c.name << ": the index was rewritten";
  }
}

// A note in the default dialect.
std::string Note(int number, std::string_view board) {
  return "Note " + std::to_string(number) + "(" + std::string(board) +
         ")\r\n[ BASENOTE ]\r\nFrom : abc01\r\nDate : 95/06/10 12:00:00\r\ntext\r\n";
}

void WriteConfig(const TempDir& home) {
  std::filesystem::create_directories(home.path() + "/logs");
  std::filesystem::create_directories(home.path() + "/work");
  home.Write("tavi.cfg", "netid pc\r\nlogdir %TAVIHOME%/logs\r\nidxdir %TAVIHOME%/work\r\n"
                         "incremental on\r\n");
}

// Logs named in Shift-JIS under a UTF-8 locale: each is indexed under its own
// bytes, apart from the name it would lose them to, and found again by the
// next run under the name the index keeps.
TEST(ScanProcessTest, ALogNameTheLocaleCannotConvertIsIndexedUnderItsOwnBytes) {
  TempDir home;
  WriteConfig(home);
  home.Write("logs/pc.log", Note(1, "FOO"));
  home.Write("logs/pc\x83\x8D.log", Note(2, "BAR"));       // pcロ.log
  home.Write("logs/pcnews\x82\xA0.log", Note(3, "BAZ"));  // pcnewsあ.log
  ProgramRun first = RunProgram({"--scan", "pc"}, Env(home));
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(first.out, "3 articles, 0 mails, 0 topics, 3 boards, 3 logs, 3 new articles\n");
  EXPECT_EQ(first.exit_code, 0);

  // Spoiled behind the index's back, size and stamp kept: a run that took
  // the name for a new one would read it and fail.
  std::string log = home.path() + "/logs/pc\x83\x8D.log";
  ASSERT_EQ(Shell("cp -p '" + log + "' '" + log + ".keep'"), 0);
  std::string spoiled = "Note 1(X)\r\n[ spoiled ]\r\n";
  home.Write("logs/pc\x83\x8D.log", spoiled + std::string(Note(2, "BAR").size() - spoiled.size(), 'x'));
  ASSERT_EQ(Shell("touch -r '" + log + ".keep' '" + log + "' && rm '" + log + ".keep'"), 0);
  ProgramRun second = RunProgram({"--scan", "pc"}, Env(home));
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(second.exit_code, 0);
}

// Only 255 bytes of a line are kept: a line of 100 MB without a line end is
// passed over in the memory of a short one, well inside a 64 MB limit. (The
// sanitizer build cannot be limited: there the line is only passed over.)
TEST(ScanProcessTest, ALineOfAHundredMegabytesIsReadInBoundedMemory) {
  TempDir home;
  WriteConfig(home);
  std::string log = home.path() + "/logs/pc.log";
  home.Write("logs/pc.log", Note(1, "FOO"));
  // The long line costs no disk: its bytes are a hole in a sparse file.
  std::filesystem::resize_file(log, Note(1, "FOO").size() + (uint64_t{100} << 20));
  std::ofstream(log, std::ios::binary | std::ios::app) << "\r\n" << Note(2, "FOO");
  const uint64_t limit = kAddressSpaceCanBeLimited ? uint64_t{64} << 20 : 0;
  ProgramRun run = RunProgram({"--scan", "pc"}, Env(home), ChildSetup{-1, limit});
  ASSERT_NE(run.exit_code, kChildSetupFailed);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "2 articles, 0 mails, 0 topics, 1 boards, 1 logs, 2 new articles\n");
  EXPECT_EQ(run.exit_code, 0);
}

}  // namespace
}  // namespace tavi::testing
