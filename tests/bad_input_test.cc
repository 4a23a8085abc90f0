// Bad input as a user or a script meets it: the real binary under a
// TAVIHOME, one row per input, with its exit code, its message and the files
// that must come through the run unchanged. A new case is one more row.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "logindex/index_file.h"
#include "logindex/log_index.h"
#include "logindex/scan_display.h"
#include "platform/packed_time.h"
#include "platform/posix_env.h"
#include "run_program.h"
#include "testing/log_generator.h"

namespace tavi::testing {
namespace {

namespace fs = std::filesystem;

// A TAVIHOME with logs/ and work/ (the index directory) in it.
struct Home {
  Home() {
    fs::create_directories(dir.path() + "/logs");
    fs::create_directories(dir.path() + "/work");
  }
  ~Home() {
    // A row may have locked a directory: open them all again so that
    // everything can be removed.
    std::error_code walk, ignored;
    fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(dir.path(), walk); !walk && it != fs::end(it);
         it.increment(walk)) {
      if (it->is_directory(ignored)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
      }
    }
  }
  std::string path() const { return dir.path(); }
  std::string path(std::string_view relative) const { return dir.path() + "/" + std::string(relative); }
  // "{home}" in a row's text stands for the TAVIHOME directory, "{bin}" for
  // the program's.
  std::string Expand(std::string text) const {
    for (size_t at; (at = text.find("{home}")) != std::string::npos;) text.replace(at, 6, dir.path());
    const std::string bin = fs::canonical(TAVI_BINARY).parent_path().string();
    for (size_t at; (at = text.find("{bin}")) != std::string::npos;) text.replace(at, 5, bin);
    return text;
  }

  TempDir dir;
};

std::vector<std::string> Env(const Home& home, const std::string& locale = "C.UTF-8") {
  return {"TAVIHOME=" + home.path(), "LC_ALL=" + locale, "PATH=/usr/bin:/bin"};
}

bool LocaleAvailable(const std::string& locale) {
  std::string saved = std::setlocale(LC_ALL, nullptr);
  bool available = std::setlocale(LC_ALL, locale.c_str()) != nullptr;
  std::setlocale(LC_ALL, saved.c_str());
  return available;
}

uint64_t Fnv1a(std::string_view bytes, uint64_t h = 14695981039346656037u) {
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211u;
  return h;
}

std::string Content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file's content hash; for a name ending in "/", the hash of every name and
// content below that directory, so that a file written, removed or changed
// there shows. Nothing when it is not there.
std::optional<uint64_t> Hash(const Home& home, const std::string& relative) {
  fs::path path = home.path(relative);
  std::error_code e;
  if (relative.ends_with("/")) {
    if (!fs::is_directory(path, e)) return std::nullopt;
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(path, e); !e && it != fs::end(it); it.increment(e)) {
      std::string name = fs::relative(it->path(), path).string();
      // A scan creates the net's empty lock file beside the index; it holds
      // nothing, so it is no change.
      if (name.ends_with("tavi.lck")) continue;
      files[name] = it->is_regular_file() ? Content(it->path()) : std::string("(directory)");
    }
    if (e) return std::nullopt;
    uint64_t h = Fnv1a("");
    for (const auto& [name, content] : files) h = Fnv1a(std::to_string(Fnv1a(content)), Fnv1a(name + '\0', h));
    return h;
  }
  if (!fs::is_regular_file(path, e)) return std::nullopt;
  return Fnv1a(Content(path));
}

// A step that prepares a row's home, or checks it after the run.
using Step = std::function<void(const Home&)>;

Step Write(std::string relative, std::string content) {
  return [=](const Home& home) {
    std::ofstream(home.path(relative), std::ios::binary) << content;
  };
}

// A generated net in logs/: six logs over three days, pc0610.log to pc0612.lo2.
void GeneratedNet(const Home& home) {
  logindex::NetShape shape;
  shape.days = 3;
  shape.connections_per_day = 2;
  shape.articles = 60;
  logindex::LogGenerator generator(shape);
  for (const auto& log : generator.GenerateNet()) home.dir.Write("logs/" + log.name, log.text);
}

// One good run, so that the index is there before the row's own.
void ScanOnce(const Home& home) {
  ProgramRun run = RunProgram({"--scan", "pc"}, Env(home));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_TRUE(fs::exists(home.path("work/pctavi.idx")));
}

// The index as the next run would load it.
void LoadSavedIndex(const Home& home, logindex::LogIndex& index) {
  platform::PosixEnv env;
  Settings settings;
  settings.idxdir = home.path("work/");
  settings.netid = "pc";
  logindex::AllocateLogIndex(settings, index);
  logindex::SilentScanDisplay display;
  logindex::LoadIndex(env, settings, index, display);
}

// Every response in the index carries `flags`.
Step ArticleFlagsAre(uint16_t flags) {
  return [=](const Home& home) {
    logindex::LogIndex index;
    LoadSavedIndex(home, index);
    ASSERT_GT(index.article_count(), 0u);
    for (size_t i = 0; i < index.article_count(); ++i) {
      const logindex::ArticleRecord& r = index.article(i);
      if (r.response() != 0) {
        EXPECT_EQ(r.flags(), flags) << "response " << r.response();
      }
    }
  };
}

Step MailDateIs(platform::DateTime date) {
  return [=](const Home& home) {
    logindex::LogIndex index;
    LoadSavedIndex(home, index);
    ASSERT_EQ(index.mail_count(), 1u);
    EXPECT_EQ(index.mail(0).date(), platform::PackDateTime(date));
  };
}

// The trailer's last byte changed: the index no longer ends as a whole one.
void DamageIndexTrailer(const Home& home) {
  std::string index = Content(home.path("work/pctavi.idx"));
  ASSERT_FALSE(index.empty());
  index.back() = 'x';
  Write("work/pctavi.idx", index)(home);
}

// One input and how the run must end. Steps are small functions of the home
// (Write, GeneratedNet, ScanOnce, ...); a directory a step locks is opened
// again when the home is removed.
struct Row {
  std::string name;
  std::optional<std::string> config;  // tavi.cfg; none when absent
  std::vector<Step> prepare;          // run in order before the row's run
  std::vector<std::string> args;      // "{home}" is replaced
  int exit_code;
  std::string err;  // the standard error in the locale's encoding; "{home}" is replaced
  std::string out;  // the standard output
  // Files hashed before and after the run; "dir/" for everything below dir.
  std::vector<std::string> unchanged;
  std::vector<Step> check = {};  // further checks after the run
  std::string locale = "C.UTF-8";  // a row in another locale is skipped where it is missing
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// A net whose logs and index are in the home.
const std::string kNet = "netid pc\r\nlogdir %TAVIHOME%/logs\r\nidxdir %TAVIHOME%/work\r\n";
// What a failed run must leave as it found it.
const std::vector<std::string> kEverything = {"tavi.cfg", "logs/", "work/"};
const std::string kScanUsage = "tavi --scan NETID\n";
// No HOME in these runs: TAVIHOME and the program's own place are tried.
const std::string kNoConfiguration = Utf8(
    u8"設定ファイルがみつかりません。次の順に探しました:\n  {home}/tavi.cfg\n  {bin}/tavi.cfg\n"
    u8"始めるには、ネットの netid (ログの名前の頭) とログのあるディレクトリを指定して"
    u8"設定ファイルを作ります:\n  tavi --init NETID LOGDIR\n"
    u8"すぐに試すには、付属のデモのネットを開きます:\n  tavi --demo\n"
    u8"設定の書き方は man tavi にあります。\n");

std::string Summary(int articles, int mails, int boards, int logs, int fresh) {
  return std::to_string(articles) + " articles, " + std::to_string(mails) + " mails, 0 topics, " +
         std::to_string(boards) + " boards, " + std::to_string(logs) + " logs, " +
         std::to_string(fresh) + " new articles\n";
}

std::vector<Row> Rows() {
  const std::string bad_date_log = "Note 1(FOO)\r\n[ BASENOTE ]\r\nFrom : x\r\nDate : 95/13/10 12:00:00\r\n";
  return {
      // The options and the configuration.
      {"InvalidOption", std::nullopt, {}, {"-x"}, 1, Utf8(u8"不正なオプションです: -x\n使い方は tavi --help で表示します\n"), "", {"logs/", "work/"}},
      {"InvalidOptionWithAnEscapeSequence", std::nullopt, {}, {"--\x1b]0;x\x07"}, 1,
       Utf8(u8"不正なオプションです: --^[]0;x^G\n使い方は tavi --help で表示します\n"), "", {"logs/", "work/"}},
      {"VersionWithAStrayArgument", std::nullopt, {}, {"--version", "extra"}, 1,
       Utf8(u8"--version の後には何も指定できません\n使い方は tavi --help で表示します\n"), "", {"logs/", "work/"}},
      {"MissingConfiguration", std::nullopt, {}, {}, 1, kNoConfiguration, "", {"logs/", "work/"}},
      {"MissingConfigurationForScan", std::nullopt, {}, {"--scan", "pc"}, 1, kNoConfiguration, "",
       {"logs/", "work/"}},
      {"BadKeyValueNamesItsLine", "; tavi\r\neditor vi\r\nviewlinemax -5\r\n", {}, {}, 1,
       Utf8(u8"{home}/tavi.cfg 行 3: viewlinemax は負の数を指定できません\n"), "", kEverything},
      {"BadSwitchInTheNetSectionNamesItsLine", kNet,
       {GeneratedNet, ScanOnce, Write("tavi.cfg", kNet + "highspeed On\r\n")}, {"--scan", "pc"}, 1, Utf8(u8"{home}/tavi.cfg 行 4: 環境ファイルに不正な記述があります\n"), "", kEverything},
      {"MissingDirectory", "netid pc\r\nlogdir %TAVIHOME%/nologs\r\n", {}, {"--scan", "pc"}, 1,
       Utf8(u8"{home}/tavi.cfg 行 2: {home}/nologs/ がみつかりません\n"), "", kEverything},
      {"NetIdTooLong", "netid abcde\r\n" + kNet, {}, {"--scan", "pc"}, 1,
       Utf8(u8"{home}/tavi.cfg 行 1: 4 バイト以上の netid が定義されています\n"), "", kEverything},
      {"NoNetRegistered", "editor vi\r\n", {}, {}, 1, Utf8(u8"ネットが登録されていません\n"), "", kEverything},
      {"LogmaxTooLarge", kNet + "logmax 16384\r\n", {}, {"--scan", "pc"}, 1, Utf8(u8"logmax が大きすぎます\n"), "",
       kEverything},

      // --scan takes one net of the configuration.
      {"ScanWithoutNetId", kNet, {}, {"--scan"}, 1, Utf8(u8"--scan の後に netid がありません\n") + kScanUsage, "",
       kEverything},
      {"ScanWithAnOptionForItsNetId", kNet, {}, {"--scan", "-i"}, 1,
       Utf8(u8"--scan の後に netid がありません\n") + kScanUsage, "", kEverything},
      {"ScanWithTwoNetIds", kNet, {}, {"--scan", "pc", "other"}, 1,
       Utf8(u8"--scan に指定できる netid はひとつです\n") + kScanUsage, "", kEverything},
      {"ScanTwice", kNet, {}, {"--scan", "pc", "--scan", "pc"}, 1,
       Utf8(u8"--scan に指定できる netid はひとつです\n") + kScanUsage, "", kEverything},
      {"ScanOfAnUnknownNet", kNet, {GeneratedNet, ScanOnce}, {"--scan", "pcx"}, 1,
       Utf8(u8"ネット pcx は {home}/tavi.cfg に登録されていません\n"), "", kEverything},
      {"ScanOfALogFile", kNet, {GeneratedNet, ScanOnce}, {"--scan", "{home}/logs/pc0610.log"}, 1,
       Utf8(u8"ネット {home}/logs/pc0610.log は {home}/tavi.cfg に登録されていません\n"), "", kEverything},
      // Under a Shift-JIS locale the message keeps the program's own bytes.
      {"ScanOfAnUnknownNetInAShiftJisLocale", kNet, {}, {"--scan", "pcx"}, 1,
       "ネット pcx は {home}/tavi.cfg に登録されていません\n", "", kEverything, {}, "ja_JP.sjis"},
      {"ScanWithoutNetIdInAShiftJisLocale", kNet, {}, {"--scan"}, 1,
       "--scan の後に netid がありません\n" + kScanUsage, "", kEverything, {}, "ja_JP.sjis"},
      {"ScanOfANetAnEarlierIdBegins", "netid ab\r\nnetid abc\r\nlogdir %TAVIHOME%/logs\r\n", {}, {"--scan", "abc"},
       1, Utf8(u8"ネット abc は netid ab に先頭が一致するため開けません\n"), "", kEverything},

      // Menus and boxes without a value are entries with nothing in them.
      {"MenuAndBoxWithoutValues", kNet + "menu\r\nbox\r\nmenu ; none\r\nbox \t\r\n", {Write("logs/pc0610.log", "")},
       {"--scan", "pc"}, 0, "", Summary(0, 0, 0, 1, 0), {"tavi.cfg", "logs/"}},

      // What the record parsers take.
      {"RespondsToAboveItsBits", kNet + "upsystem KTXzmm\r\n",
       {Write("logs/pc0610.log",
              "Note 3(ZMM)\r\n[ BASENOTE ]\r\nFrom: a\r\nLines: 4  Date: 1995-06-10 12:34:56\r\nbody\r\n"
              "Note 3(ZMM)\r\n[ RESPONSE: 1 ]\r\nFrom: b\r\nLines: 2  Date: 1995-06-10 13:00:00\r\n"
              "Response-To: 9000\r\nbody\r\n")},
       {"--scan", "pc"}, 0, "", Summary(2, 0, 1, 1, 2), {"tavi.cfg", "logs/"}, {ArticleFlagsAre(9000 - 8192)}},
      {"ReNumberAboveItsBits", kNet,
       {Write("logs/pc0610.log",
              "Note 3(FOO)\r\n[ RESPONSE: 1 ]\r\nFrom : b\r\nSubject: s\r\n"
              "by abc02 re:57345 Date : 95/06/11 08:00:00\r\nbody\r\n")},
       {"--scan", "pc"}, 0, "", Summary(1, 0, 1, 1, 1), {"tavi.cfg", "logs/"}, {ArticleFlagsAre(1)}},
      {"MailboxDateWithABlankPaddedDay", kNet + "upsystem KTXasc\r\n",
       {Write("logs/pc0301.log", "メール番号 1\r\nFrom user Wed Mar  1 08:00:00 2000\r\nhello\r\n")},
       {"--scan", "pc"}, 0, "", Summary(0, 1, 0, 1, 0), {"tavi.cfg", "logs/"},
       {MailDateIs({2000, 3, 1, 8, 0, 0})}},

      // Header lines that would name a file outside decdir are article text
      // to the scan like any other.
      {"HostileEncodedBlockHeaders", kNet,
       {Write("logs/pc0610.log",
              "Note 1(FOO)\r\n[ BASENOTE ]\r\nFrom : a\r\nSubject: files\r\nDate : 95/06/10 12:00:00\r\n"
              "begin \v644 ../../../../x\r\n&:&5L;&\\*\r\n`\r\nend\r\nbegin-base64 \f644 \v/etc/x\r\n"
              "aGVsbG8K\r\n====\r\n<<<\v../x.lzh ish [ 6 ]\r\ntext\rbegin 644 ../x\r\n"
              "Note 1(FOO)\r\n[ RESPONSE: 1 ]\r\nFrom : b\r\nSubject: re\r\nDate : 95/06/10 13:00:00\r\n"
              "begin644 ../x\r\n")},
       {"--scan", "pc"}, 0, "", Summary(2, 0, 1, 1, 2), {"tavi.cfg", "logs/"}},

      // A run that ends in an error leaves the index as it was.
      {"DamagedIndexLeftUntouched", kNet, {GeneratedNet, ScanOnce, DamageIndexTrailer}, {"--scan", "pc"}, 1,
       Utf8(u8"目次ファイルが破壊されています\n"), "", kEverything},
      {"IndexOfAnotherKind", kNet, {GeneratedNet, Write("work/pctavi.idx", std::string(64, 'x'))},
       {"--scan", "pc"}, 1, Utf8(u8"目次ファイルが違います\n"), "", kEverything},
      {"LogWithABadDate", kNet, {GeneratedNet, ScanOnce, Write("logs/pc0613.log", bad_date_log)},
       {"--scan", "pc"}, 1, Utf8(u8"pc0613.log(4) : ログの日付が変です.\n\n"), "", kEverything},
      // A name from disk reaches the message with its control bytes in caret
      // form.
      {"LogWithABadDateAndAnEscapeSequenceInItsName", kNet,
       {GeneratedNet, ScanOnce, Write("logs/pc0613\x1b]0;pwned\x07.log", bad_date_log)}, {"--scan", "pc"}, 1,
       Utf8(u8"pc0613^[]0;pwned^G.log(4) : ログの日付が変です.\n\n"), "", kEverything},
      {"ScanOfANetNamedWithAnEscapeSequence", kNet, {}, {"--scan", "p\x1b]0;x\x07"}, 1,
       Utf8(u8"ネット p^[]0;x^G は {home}/tavi.cfg に登録されていません\n"), "", kEverything},
      {"LogBreakingOffInAHeader", kNet,
       {GeneratedNet, ScanOnce, Write("logs/pc0613.log", "Note 1(FOO)\r\n[ BASENOTE ]\r\nFrom : x\r\n")},
       {"--scan", "pc"}, 1, Utf8(u8"pc0613.log(3) : ログが途中で切れています\n\n"), "", kEverything},
  };
}

class BadInputTest : public ::testing::TestWithParam<Row> {};

TEST_P(BadInputTest, EndsAsTheRowSays) {
  const Row& row = GetParam();
  if (!LocaleAvailable(row.locale)) GTEST_SKIP() << "no " << row.locale << " locale on this machine";
  Home home;
  if (row.config) Write("tavi.cfg", *row.config)(home);
  for (const Step& step : row.prepare) {
    step(home);
    if (HasFatalFailure()) return;
  }
  std::map<std::string, uint64_t> before;
  for (const std::string& name : row.unchanged) {
    std::optional<uint64_t> hash = Hash(home, name);
    ASSERT_TRUE(hash) << name << " is not there before the run";
    before[name] = *hash;
  }
  std::vector<std::string> args;
  for (const std::string& arg : row.args) args.push_back(home.Expand(arg));

  ProgramRun run = RunProgram(args, Env(home, row.locale));
  EXPECT_EQ(run.exit_code, row.exit_code);
  EXPECT_EQ(run.err, home.Expand(row.err));
  EXPECT_EQ(run.out, row.out);
  for (const std::string& name : row.unchanged) EXPECT_EQ(Hash(home, name), before[name]) << name << " changed";
  for (const Step& step : row.check) step(home);
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInputTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
}  // namespace tavi::testing
