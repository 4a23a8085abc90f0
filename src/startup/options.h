// The command line: option groups after "/" or "-", the rest net arguments.
#ifndef TAVI_STARTUP_OPTIONS_H_
#define TAVI_STARTUP_OPTIONS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "startup/app.h"

namespace tavi {

struct CommandLine {
  StartupFlags flags;
  std::vector<std::string> nets;  // net arguments in the order given
  // --scan NETID: index the net without a screen and end.
  std::optional<std::string> scan_net;
  // --export NETID DIR: index the net, write it to mbox files in DIR and end.
  struct Export {
    std::string net;
    std::string dir;
    bool operator==(const Export&) const = default;
  };
  std::optional<Export> export_to;
  // --search NETID PATTERN...: index the net, print the lines that hold the
  // pattern (the arguments after the netid, joined by blanks) and end.
  struct Search {
    std::string net;
    std::string pattern;
    bool operator==(const Search&) const = default;
  };
  std::optional<Search> search;
  // --init NETID LOGDIR: write a starter configuration and end.
  struct Init {
    std::string net;
    std::string logdir;
    bool operator==(const Init&) const = default;
  };
  std::optional<Init> init;
  // --demo: read a private copy of the bundled demo net.
  bool demo = false;
};

// What parsing the options decided. When `output` is set the program writes
// it to the standard error stream (the standard output for --help and
// --version) and ends with `exit_code`, before anything else is touched.
struct OptionResult {
  CommandLine line;
  std::optional<std::string> output;
  bool to_standard_output = false;
  int exit_code = 0;
};

inline constexpr const char* kUsage = "tavi [netid|filename]";
inline constexpr const char* kScanUsage = "tavi --scan NETID";
// What is wrong with a --scan; the usage line follows.
inline constexpr const char* kScanNoNet = "--scan の後に netid がありません";
inline constexpr const char* kScanOneNet = "--scan に指定できる netid はひとつです";
inline constexpr const char* kExportUsage = "tavi --export NETID DIR";
// What is wrong with an --export; the usage line follows.
inline constexpr const char* kExportMissing =
    "--export の後に netid と書き出し先のディレクトリが必要です";
inline constexpr const char* kExportOnce =
    "--export に指定できるのは netid とディレクトリひとつずつです";
inline constexpr const char* kScanOrExport = "--scan と --export は一緒に使えません";
inline constexpr const char* kSearchUsage = "tavi --search NETID PATTERN...";
// What is wrong with a --search; the usage line follows. A misuse of it ends
// the program with exit code 2, as grep's does.
inline constexpr const char* kSearchMissing = "--search の後に netid と検索する文字列が必要です";
inline constexpr const char* kSearchAlone = "--search は他のオプションやネットと一緒に使えません";
inline constexpr int kSearchTrouble = 2;
inline constexpr const char* kInitUsage = "tavi --init NETID LOGDIR";
inline constexpr const char* kInitMissing = "--init の後に netid とログのディレクトリが必要です";
inline constexpr const char* kInitOnce =
    "--init に指定できるのは netid とディレクトリひとつずつです";
inline constexpr const char* kDemoAlone = "--demo にネットは指定できません";
inline constexpr const char* kVersionAlone = "--version の後には何も指定できません";
inline constexpr const char* kSeeHelp = "使い方は tavi --help で表示します";
// --init, --demo, --scan and --export each do one whole thing.
inline constexpr const char* kOneMode =
    "--init, --demo, --scan, --export はどれかひとつだけ指定できます";
inline constexpr const char* kLongHelp =
    "tavi [netid|filename]\n"
    "  reads the net (or the one capture log) on the screen\n"
    "tavi --scan NETID\n"
    "  scans the net's capture logs, saves its index and prints a summary\n"
    "tavi --export NETID DIR\n"
    "  scans the net, then writes its articles (one file per board), mails and\n"
    "  topics as UTF-8 mbox files into the directory DIR\n"
    "tavi --search NETID PATTERN...\n"
    "  scans the net, then prints every line of its articles, mails and topics\n"
    "  that holds a match, of each record that holds every word of PATTERN\n"
    "tavi --init NETID LOGDIR\n"
    "  writes a starter configuration for the net NETID, whose capture logs are\n"
    "  in LOGDIR, to ~/.config/tavi/tavi.cfg ($XDG_CONFIG_HOME/tavi/tavi.cfg)\n"
    "tavi --demo\n"
    "  reads a private copy of the bundled demo net\n"
    "tavi --help     this text (also -h)\n"
    "tavi --version  the version\n"
    "options after / or -: ? usage, V version, d[N] level, i index every net\n"
    "A net's capture logs are the files in its logdir whose names begin with its\n"
    "netid and contain \".log\" or \".lo2\" (pc.log, pc0612.log, pc0612.lo2), or are\n"
    "numbered (pc.001).\n";

OptionResult ParseOptions(const std::vector<std::string>& args);

}  // namespace tavi

#endif  // TAVI_STARTUP_OPTIONS_H_
