// tavi --export as a user runs it: the real binary on generated nets on
// disk, what it writes read back by a parser that is not ours (Python's
// mailbox and email modules, tests/export_check.py).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <time.h>

#include "run_program.h"
#include "testing/log_generator.h"
#include "tmux_session.h"

namespace tavi::testing {
namespace {

// Central European time, written as a rule so that no time-zone database is
// needed: summer time ended at 3:00 on 29 October 1995, inside the nets'
// dates, so both offsets occur.
constexpr const char* kZone = "TZ=CET-1CEST,M3.5.0,M10.5.0/3";

std::vector<std::string> Env(const TempDir& home) {
  return {"TAVIHOME=" + home.path(), "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin", kZone};
}

std::string Hex(std::string_view bytes) {
  std::string hex;
  char two[3];
  for (char c : bytes) {
    std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(c));
    hex += two;
  }
  return hex;
}

// Lines of the generated bodies replaced by lines of the same length (the
// "Bytes: " counts stay right): one with NEC special characters and bytes
// that are no characters, and lines an mbox must quote.
struct Replacement {
  std::string from, to;
};
// ①≒, an unassigned pair whose second byte is '@', a byte that starts
// nothing, then "Aまた": two U+FFFD each.
const std::string kBadLine = std::string("\x87\x40\x87\x90\x85\x40\xFD" "A") + "また";
const std::string kBadLineUtf8 = Utf8(u8"①≒\uFFFD@\uFFFDAまた");

std::string Padded(std::string text, size_t size) {
  text.resize(size, '.');
  return text;
}

std::vector<Replacement> Replacements() {
  const std::string plain = "I tried it on my 9801 and it works fine.";
  const std::string quoted = "> 引用された前の発言です。";
  return {
      {"では、また。", kBadLine},
      {plain, Padded("From now on it works on my 9801", plain.size())},
      {quoted, Padded(">From 引用された", quoted.size())},
  };
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

struct GeneratedNet {
  TempDir home;
  logindex::NetTruth truth;
  std::string dialect;  // as the checker names it
  size_t logs = 0;

  GeneratedNet(UpSystem upsystem, logindex::NetShape shape) {
    std::filesystem::create_directories(home.path() + "/logs");
    std::filesystem::create_directories(home.path() + "/work");
    std::filesystem::create_directories(home.path() + "/out");
    dialect = upsystem == UpSystem::KTXasc ? "KTXasc" : upsystem == UpSystem::KTXzmm ? "KTXzmm" : "default";
    std::string config = "netid pc\r\nlogdir %TAVIHOME%/logs\r\nidxdir %TAVIHOME%/work\r\nlogmax 16383\r\n";
    if (upsystem != UpSystem::KTXmmm) config += "upsystem " + dialect + "\r\n";
    home.Write("tavi.cfg", config);
    shape.dialect = upsystem;
    shape.host_forms = true;
    logindex::LogGenerator generator(shape);
    for (auto log : generator.GenerateNet()) {
      for (const Replacement& r : Replacements()) ReplaceAll(log.text, r.from, r.to);
      home.Write("logs/" + log.name, log.text);
      ++logs;
    }
    truth = generator.truth();
  }

  std::string Out() const { return home.path() + "/out"; }
  ProgramRun Export() const { return RunProgram({"--export", "pc", Out()}, Env(home)); }

  std::string ScanSummary() const {
    return std::to_string(truth.articles) + " articles, " + std::to_string(truth.mails) + " mails, " +
           std::to_string(truth.topics) + " topics, " + std::to_string(truth.boards) + " boards, " +
           std::to_string(logs) + " logs, " + std::to_string(truth.articles) + " new articles\n";
  }

  // The checker's verdict: its output, and "ok" first when all is well.
  std::string Check(size_t replaced, const std::string& offsets) const {
    std::string command = std::string("env ") + kZone + " python3 " +
                          ShellQuote(std::string(TAVI_SOURCE_DIR) + "/tests/export_check.py") +
                          " --out " + ShellQuote(Out()) + " --logs " + ShellQuote(home.path() + "/logs") +
                          " --net pc --dialect " + dialect + " --bad-hex " + Hex(kBadLine) +
                          " --bad-text-hex " + Hex(kBadLineUtf8) + " --articles " +
                          std::to_string(truth.articles) + " --mails " + std::to_string(truth.mails) +
                          " --topics " + std::to_string(truth.topics) + " --boards " +
                          std::to_string(truth.boards) + " --file-mails " +
                          std::to_string(truth.file_mails) + " --replaced " + std::to_string(replaced) +
                          " --offsets " + offsets + " 2>&1";
    return CommandOutput(command);
  }
};

// The export's summary line, and the count of replaced byte sequences in it.
std::optional<size_t> Replaced(const GeneratedNet& net, const std::string& line) {
  const std::string head = std::to_string(net.truth.articles) + " articles, " +
                           std::to_string(net.truth.mails) + " mails, " +
                           std::to_string(net.truth.topics) + " topics exported to " +
                           std::to_string(net.truth.boards + 2) + " files in " + net.Out() + ", ";
  const std::string tail = " byte sequences replaced by U+FFFD\n";
  if (line.size() <= head.size() + tail.size() || !line.starts_with(head) || !line.ends_with(tail)) {
    return std::nullopt;
  }
  const std::string count = line.substr(head.size(), line.size() - head.size() - tail.size());
  if (count.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoul(count);
}

bool PythonReady() { return std::system("python3 -c 'import mailbox, email' >/dev/null 2>&1") == 0; }

logindex::NetShape LateOctober(int articles) {
  logindex::NetShape shape;
  shape.first_month = 10;
  shape.first_day = 26;
  shape.days = 6;
  shape.boards = 6;
  shape.articles = articles;
  shape.mails = 40;
  shape.topics = 20;
  return shape;
}

TEST(ExportProcessTest, EveryDialectReadsBackAsMailThreadedByNote) {
  ASSERT_TRUE(PythonReady()) << "python3 with its mailbox module is needed: run scripts/setup";
  for (UpSystem upsystem : {UpSystem::KTXmmm, UpSystem::KTXasc, UpSystem::KTXzmm}) {
    GeneratedNet net(upsystem, LateOctober(900));
    SCOPED_TRACE(net.dialect);
    ProgramRun run = net.Export();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    size_t end = run.out.find('\n');
    ASSERT_NE(end, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(0, end + 1), net.ScanSummary());
    std::optional<size_t> replaced = Replaced(net, run.out.substr(end + 1));
    ASSERT_TRUE(replaced) << run.out;
    // Two in every line with the bad bytes that a text shows.
    EXPECT_GT(*replaced, 0u);
    EXPECT_EQ(*replaced % 2, 0u);
    std::string verdict = net.Check(*replaced, "120,60");
    EXPECT_TRUE(verdict.starts_with("ok: ")) << verdict;
  }
}

std::map<std::string, std::string> Files(const std::string& dir, bool hidden);

// One base note of `board` as the default dialect shows it, CR LF ended.
std::string NoteText(const std::string& board, int note, const std::string& body) {
  return "<" + board + ">\r\nNote " + std::to_string(note) + "(" + board +
         ")\r\n[ BASENOTE ]\r\nTitle: t\r\n"
         "Bytes: 100  Author: PCS00001 (taro)  Date : 95/06/10 12:00:00\r\n\r\n" +
         body + "\r\n\r\n";
}

// Board names the file system cannot take as they are, on a real one under
// a UTF-8 locale: bytes with no character there (both written '?'), and
// names longer than a file name may be. Every board gets a file of its own,
// and the summary counts the files there are.
TEST(ExportProcessTest, BoardNamesTheFileSystemCannotTakeAsTheyAre) {
  TempDir home;
  std::filesystem::create_directories(home.path() + "/logs");
  std::filesystem::create_directories(home.path() + "/work");
  std::filesystem::create_directories(home.path() + "/out");
  home.Write("tavi.cfg", "netid pc\r\nlogdir %TAVIHOME%/logs\r\nidxdir %TAVIHOME%/work\r\n");
  const std::string long_name(240, 'L');
  home.Write("logs/pc0610.log", "Type [?] for help.\r\n" + NoteText("X\x80", 1, "first") +
                                    NoteText("X\xFF", 2, "second") + NoteText(long_name, 3, "third") +
                                    NoteText(long_name + "2", 4, "fourth") + "-- DISCONNECTED --\r\n");
  ProgramRun run = RunProgram({"--export", "pc", home.path() + "/out"}, Env(home));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("4 articles, 0 mails, 0 topics exported to 6 files in "), std::string::npos) << run.out;
  std::map<std::string, std::string> files = Files(home.path() + "/out", false);
  EXPECT_EQ(files.size(), 6u);
  std::string all;
  for (const auto& [name, content] : files) {
    EXPECT_LE(name.size(), 247u) << name;
    all += content;
  }
  for (const char* body : {"\nfirst\n", "\nsecond\n", "\nthird\n", "\nfourth\n"}) {
    EXPECT_NE(all.find(body), std::string::npos) << body;
  }
  EXPECT_EQ(Files(home.path() + "/out", true).size(), 0u);
}

// A digest of a file's bytes (FNV-1a, 64 bits): enough to see that an
// export wrote the same bytes as the reference run.
uint64_t Digest(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

struct ReferenceFile {
  const char* dialect;
  const char* name;
  size_t size;
  uint64_t digest;
};
// What the export wrote for the generated nets of every dialect, kept so
// that a change of how it reads or converts can show it writes the same
// bytes. A change of the output on purpose writes the table anew: the
// failure prints it.
constexpr ReferenceFile kReference[] = {
#include "export_reference.inc"
};

TEST(ExportProcessTest, TheGeneratedNetsGiveTheReferenceBytes) {
  std::string table;
  std::vector<std::string> wrong;
  for (UpSystem upsystem : {UpSystem::KTXmmm, UpSystem::KTXasc, UpSystem::KTXzmm}) {
    GeneratedNet net(upsystem, LateOctober(900));
    ASSERT_EQ(net.Export().exit_code, 0) << net.dialect;
    std::map<std::string, std::string> files = Files(net.Out(), false);
    size_t expected = 0;
    for (const ReferenceFile& r : kReference) {
      if (r.dialect != net.dialect) continue;
      ++expected;
      auto file = files.find(r.name);
      if (file == files.end() || file->second.size() != r.size || Digest(file->second) != r.digest) {
        wrong.push_back(net.dialect + " " + r.name);
      }
    }
    if (expected != files.size()) wrong.push_back(net.dialect + ": " + std::to_string(files.size()) + " files");
    for (const auto& [name, content] : files) {
      char line[200];
      std::snprintf(line, sizeof line, "    {\"%s\", \"%s\", %zu, 0x%016llxull},\n", net.dialect.c_str(),
                    name.c_str(), content.size(), static_cast<unsigned long long>(Digest(content)));
      table += line;
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " files differ, the first " << wrong[0]
                             << "; what was written now:\n" << table;
}

// Seconds on a monotonic clock (<chrono> cannot be compiled with the
// program's character set).
double Now() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::map<std::string, std::string> Files(const std::string& dir, bool hidden) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename();
    if ((name[0] == '.') != hidden) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    files[name] = content.str();
  }
  return files;
}

// Runs killed at moments spread over a whole export leave every file as the
// run before wrote it (a temporary beside it at the most), and the next run
// that ends removes those.
TEST(ExportProcessTest, AKilledRunLeavesEveryFileWhole) {
  logindex::NetShape shape = LateOctober(6000);
  GeneratedNet net(UpSystem::KTXmmm, shape);
  double seconds = -Now();
  ASSERT_EQ(net.Export().exit_code, 0);
  seconds += Now();
  const std::map<std::string, std::string> written = Files(net.Out(), false);
  ASSERT_EQ(written.size(), net.truth.boards + 2);
  int left_temporaries = 0;
  for (int i = 1; i <= 12; ++i) {
    char delay[32];
    std::snprintf(delay, sizeof delay, "%.3f", seconds * i / 12);
    std::string command = "env TAVIHOME=" + ShellQuote(net.home.path()) + " LC_ALL=C.UTF-8 " + kZone +
                          " timeout -s KILL " + delay + " " + TAVI_BINARY + " --export pc " +
                          ShellQuote(net.Out()) + " >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), -1);
    EXPECT_EQ(Files(net.Out(), false), written) << "killed after " << delay << " s";
    std::map<std::string, std::string> hidden = Files(net.Out(), true);
    hidden.erase(".pc-export.lck");  // a killed run leaves its lock
    left_temporaries += !hidden.empty();
  }
  EXPECT_GT(left_temporaries, 0) << "no kill came while a file was being written";
  ProgramRun last = net.Export();
  EXPECT_EQ(last.exit_code, 0);
  EXPECT_EQ(Files(net.Out(), false), written);
  // Nothing hidden stays: the temporaries are gone, and the lock with the
  // run that held it.
  EXPECT_EQ(Files(net.Out(), true).size(), 0u);
}

// On a terminal the count of records written is redrawn in place on the
// standard error stream and cleared at the end; off a terminal (the runs
// above) nothing is written there.
TEST(ExportProcessTest, ProgressOnATerminal) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
  GeneratedNet net(UpSystem::KTXmmm, LateOctober(2500));
  std::string typescript = net.home.path() + "/typescript";
  std::string command = "env TAVIHOME=" + ShellQuote(net.home.path()) + " LC_ALL=C.UTF-8 " + kZone +
                        " " + TAVI_BINARY + " --export pc " + ShellQuote(net.Out()) + " >" +
                        ShellQuote(net.home.path() + "/stdout");
  ASSERT_EQ(std::system(("script -q -e -c " + ShellQuote(command) + " " + ShellQuote(typescript) +
                         " >/dev/null 2>&1")
                            .c_str()),
            0);
  std::ifstream in(typescript, std::ios::binary);
  std::string terminal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t total = net.truth.articles + net.truth.mails + net.truth.topics;
  std::string all = std::to_string(total);
  std::string last = "exporting " + all + " of " + all + " (100%)";
  EXPECT_NE(terminal.find("\rexporting 0 of " + all + " (0%)\rexporting "), std::string::npos);
  EXPECT_NE(terminal.find("\r" + last + "\r" + std::string(last.size(), ' ') + "\r"), std::string::npos)
      << terminal.substr(terminal.size() > 300 ? terminal.size() - 300 : 0);
  std::ifstream out(net.home.path() + "/stdout");
  std::string summary((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(summary.starts_with(net.ScanSummary())) << summary;
}

}  // namespace
}  // namespace tavi::testing
