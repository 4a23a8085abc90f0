/*
 * Runs ParseOptions over tables of argument lists and compares each outcome with its row: the text
 * and exit code of a stopped parse, or the command line of an accepted one. A row without `output`
 * is one the parser accepts. Parsed fields are compared for accepted rows alone, since a stopped
 * parse still carries whatever it had read before the stop. The tests share no state. No row may
 * have an empty argument list, because the failure labels take its first or last element.
 */
#include "startup/options.h"

#include <gtest/gtest.h>

namespace tavi {
namespace {

// The level is the one character after `d` in the same group: `-d5i` gives '5' - '0' = 5 and goes
// on to `i`. A `d` that ends its group gives 1 and takes nothing from the next argument, so `-d`
// `x` keeps x as a net. Of a bad group only the failing character is named, behind the group's own
// first character: `-iq` reports `-q`.
TEST(ParseOptionsTest, GroupsAndNetArguments) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> output;
    int level;
    bool index_all;
    std::vector<std::string> nets;
  } cases[] = {
      {{"abc", "xyz"}, std::nullopt, 0, false, {"abc", "xyz"}},
      {{"-d"}, std::nullopt, 1, false, {}},
      {{"-d5i", "net"}, std::nullopt, 5, true, {"net"}},
      {{"/i", "-d", "x"}, std::nullopt, 1, true, {"x"}},
      {{"-i", "-V"}, " TＡVi  0.Z00A \n", 0, false, {}},
      {{"-?"}, "tavi [netid|filename]\n", 0, false, {}},
      // An invalid option is named, the letter with its "-" or "/".
      {{"-"}, "不正なオプションです: -\n使い方は tavi --help で表示します\n", 0, false, {}},
      {{"/x"}, "不正なオプションです: /x\n使い方は tavi --help で表示します\n", 0, false, {}},
      {{"net", "-iq"}, "不正なオプションです: -q\n使い方は tavi --help で表示します\n", 0, false, {}},
      {{"-iあ"}, "不正なオプションです: -あ\n使い方は tavi --help で表示します\n", 0, false, {}},
      // An absolute path names a log file (single-file mode), not options.
      {{"-i", "/var/log/xy0512.log"}, std::nullopt, 0, true, {"/var/log/xy0512.log"}},
      {{"/home/u/-i"}, std::nullopt, 0, false, {"/home/u/-i"}},
  };
  for (const auto& c : cases) {
    OptionResult r = ParseOptions(c.args);
    EXPECT_EQ(r.output, c.output) << c.args[0];
    // `-i` `-V` shows why the flags are skipped here: index_all is already true when V stops the
    // parse, while the row says false.
    if (c.output) {
      // The usage and the version banner end with 1 just as an invalid option does; `-h`, which
      // ends with 0, is in the next table.
      EXPECT_EQ(r.exit_code, 1);
      continue;
    }
    EXPECT_EQ(r.line.flags.level, c.level) << c.args[0];
    EXPECT_EQ(r.line.flags.index_all, c.index_all) << c.args[0];
    // The vectors compare in order, so the nets must come out as they were given.
    EXPECT_EQ(r.line.nets, c.nets) << c.args[0];
  }
}

// A long option needs a name after the two dashes. A bare `--` is only two characters, so it is
// read as a letter group whose letter `-` is unknown, and is reported as `--`. After --scan, `/i`
// counts as an option group and leaves the net id missing, while the second "/" of `/var/tavi/pc`
// makes it an acceptable net. A net beside --scan is refused after the whole line is read, so its
// place before or after does not matter.
TEST(ParseOptionsTest, LongOptions) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> output;
    // A column of its own, as a stop can end with 0 (--help) or 1 (--bogus).
    int exit_code;
    std::optional<std::string> scan;
  } cases[] = {
      {{"--scan", "pc"}, std::nullopt, 0, "pc"},
      {{"-i", "--scan", "pc"}, std::nullopt, 0, "pc"},
      // A plain line a script can read; the option letter V keeps the banner.
      {{"--version"}, "tavi 0.Z00A\n", 0, std::nullopt},
      {{"--help"}, kLongHelp, 0, std::nullopt},
      {{"-h"}, kLongHelp, 0, std::nullopt},
      {{"-ih"}, kLongHelp, 0, std::nullopt},
      {{"--scan", "/var/tavi/pc"}, std::nullopt, 0, "/var/tavi/pc"},
      // Without its net id, or with two, --scan says so and shows its usage.
      {{"--scan"}, "--scan の後に netid がありません\ntavi --scan NETID\n", 1, std::nullopt},
      {{"--scan", ""}, "--scan の後に netid がありません\ntavi --scan NETID\n", 1, std::nullopt},
      {{"--scan", "-i", "pc"}, "--scan の後に netid がありません\ntavi --scan NETID\n", 1,
       std::nullopt},
      {{"--scan", "/i"}, "--scan の後に netid がありません\ntavi --scan NETID\n", 1, std::nullopt},
      {{"--scan", "--help"}, "--scan の後に netid がありません\ntavi --scan NETID\n", 1,
       std::nullopt},
      {{"--scan", "pc", "--scan", "x"}, "--scan に指定できる netid はひとつです\ntavi --scan NETID\n", 1,
       std::nullopt},
      {{"--scan", "pc", "other"}, "--scan に指定できる netid はひとつです\ntavi --scan NETID\n", 1,
       std::nullopt},
      {{"other", "--scan", "pc"}, "--scan に指定できる netid はひとつです\ntavi --scan NETID\n", 1,
       std::nullopt},
      {{"--"}, "不正なオプションです: --\n使い方は tavi --help で表示します\n", 1, std::nullopt},
      {{"--bogus"}, "不正なオプションです: --bogus\n使い方は tavi --help で表示します\n", 1, std::nullopt},
      {{"--Help"}, "不正なオプションです: --Help\n使い方は tavi --help で表示します\n", 1, std::nullopt},
      {{"-V"}, " TＡVi  0.Z00A \n", 1, std::nullopt},
      // The user's argument is echoed with its control bytes in caret form.
      {{"--\x1b]0;x\x07"}, "不正なオプションです: --^[]0;x^G\n使い方は tavi --help で表示します\n", 1,
       std::nullopt},
      {{"-\x1b"}, "不正なオプションです: -^[\n使い方は tavi --help で表示します\n", 1, std::nullopt},
      // Nothing may follow --version, which a script reads as one line.
      {{"--version", "extra"}, "--version の後には何も指定できません\n使い方は tavi --help で表示します\n", 1,
       std::nullopt},
      {{"--version", "--help"}, "--version の後には何も指定できません\n使い方は tavi --help で表示します\n", 1,
       std::nullopt},
  };
  for (const auto& c : cases) {
    OptionResult r = ParseOptions(c.args);
    EXPECT_EQ(r.output, c.output) << c.args[0];
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args[0];
    // Only --help and --version speak on the standard output.
    EXPECT_EQ(r.to_standard_output, c.output && c.exit_code == 0) << c.args[0];
    // After `--scan pc other` scan_net still holds pc, though the row has no net: the stop comes
    // after it was stored.
    if (!c.output) {
      EXPECT_EQ(r.line.scan_net, c.scan) << c.args[0];
    }
  }
  // The help must keep the option in this exact form; a reworded help text fails here.
  EXPECT_NE(std::string(kLongHelp).find("--scan NETID"), std::string::npos);
}

// The two arguments follow different rules. The net may not look like an option group, but the
// directory only has to be non-empty and not begin with "-", which is how `/tmp` passes. A third
// argument becomes a net and is refused after the loop, a second --export at once, both with the
// same message.
TEST(ParseOptionsTest, Export) {
  using Export = CommandLine::Export;
  // Written out, not taken from kExportUsage, so a change of that constant shows up here. The
  // leading line break is the one the parser puts between message and usage.
  const std::string usage = "\ntavi --export NETID DIR\n";
  const std::string missing = kExportMissing + usage;
  const std::string once = kExportOnce + usage;
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> output;
    std::optional<Export> request;
  } cases[] = {
      {{"--export", "pc", "out"}, std::nullopt, Export{"pc", "out"}},
      // Any path names the directory, a path with one "/" as well.
      {{"--export", "pc", "/tmp"}, std::nullopt, Export{"pc", "/tmp"}},
      {{"-i", "--export", "PC", "../mail/pc"}, std::nullopt, Export{"PC", "../mail/pc"}},
      {{"--export"}, missing, std::nullopt},
      {{"--export", "pc"}, missing, std::nullopt},
      {{"--export", "pc", ""}, missing, std::nullopt},
      {{"--export", "", "out"}, missing, std::nullopt},
      {{"--export", "-i", "out"}, missing, std::nullopt},
      {{"--export", "pc", "-i"}, missing, std::nullopt},
      {{"--export", "pc", "--help"}, missing, std::nullopt},
      {{"--export", "pc", "out", "more"}, once, std::nullopt},
      {{"net", "--export", "pc", "out"}, once, std::nullopt},
      {{"--export", "pc", "out", "--export", "pc", "b"}, once, std::nullopt},
      {{"--scan", "pc", "--export", "pc", "out"}, std::string(kScanOrExport) + "\n", std::nullopt},
      {{"--export", "pc", "out", "--scan", "pc"}, std::string(kScanOrExport) + "\n", std::nullopt},
  };
  for (const auto& c : cases) {
    OptionResult r = ParseOptions(c.args);
    // The last argument labels the row, as many rows share the first.
    EXPECT_EQ(r.output, c.output) << c.args.back();
    EXPECT_EQ(r.exit_code, c.output ? 1 : 0) << c.args.back();
    if (!c.output) {
      // Net and directory are both compared, through Export's own operator==.
      EXPECT_EQ(r.line.export_to, c.request) << c.args.back();
    }
  }
  EXPECT_NE(std::string(kLongHelp).find("--export NETID DIR"), std::string::npos);
}

// The parser stops looking for options once it reaches --search: `--scan` after the netid is
// pattern text, `--scan pc` before it is a conflict. `-i` in front is a flag, not a mode, and is
// accepted. The pattern `" "` `""` joins to two blanks, which hold no word, so it counts as
// missing.
TEST(ParseOptionsTest, Search) {
  using Search = CommandLine::Search;
  const std::string usage = "\ntavi --search NETID PATTERN...\n";
  const std::string missing = kSearchMissing + usage;
  const std::string alone = kSearchAlone + usage;
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> output;
    std::optional<Search> request;
  } cases[] = {
      {{"--search", "pc", "word"}, std::nullopt, Search{"pc", "word"}},
      // Every argument after the netid is a word, one looking like an option too.
      {{"--search", "pc", "two", "words", "-i", "--scan"}, std::nullopt,
       Search{"pc", "two words -i --scan"}},
      {{"-i", "--search", "PC", "a  b"}, std::nullopt, Search{"PC", "a  b"}},
      {{"--search"}, missing, std::nullopt},
      {{"--search", "pc"}, missing, std::nullopt},
      {{"--search", "pc", " ", ""}, missing, std::nullopt},
      {{"--search", "", "word"}, missing, std::nullopt},
      {{"--search", "-i", "word"}, missing, std::nullopt},
      {{"net", "--search", "pc", "word"}, alone, std::nullopt},
      {{"--scan", "pc", "--search", "pc", "word"}, alone, std::nullopt},
      {{"--export", "pc", "out", "--search", "pc", "word"}, alone, std::nullopt},
      {{"--demo", "--search", "pc", "word"}, alone, std::nullopt},
      {{"--init", "pc", "logs", "--search", "pc", "word"}, alone, std::nullopt},
  };
  for (const auto& c : cases) {
    OptionResult r = ParseOptions(c.args);
    EXPECT_EQ(r.output, c.output) << c.args.back();
    // A misuse is trouble, as grep's exit code 2 says.
    EXPECT_EQ(r.exit_code, c.output ? 2 : 0) << c.args.back();
    if (!c.output) {
      // Blanks inside an argument must survive the joining: `a  b` keeps both.
      EXPECT_EQ(r.line.search, c.request) << c.args.back();
    }
  }
  EXPECT_NE(std::string(kLongHelp).find("--search NETID PATTERN..."), std::string::npos);
}

// `--init pc --demo` is a missing directory, since `--demo` begins with "-", and not a clash of
// modes; with `logs` between them both options are read and the clash is found after the loop. In
// `--demo --scan pc` the pc belongs to --scan, so the message is the one about modes, not the one
// about nets.
TEST(ParseOptionsTest, InitAndDemo) {
  using Init = CommandLine::Init;
  const std::string usage = "\ntavi --init NETID LOGDIR\n";
  const std::string missing = kInitMissing + usage;
  const std::string once = kInitOnce + usage;
  // This message ends the output by itself; no usage line follows it.
  const std::string one_mode = std::string(kOneMode) + "\n";
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> output;
    std::optional<Init> init;
    bool demo;
  } cases[] = {
      {{"--init", "pc", "/home/u/logs"}, std::nullopt, Init{"pc", "/home/u/logs"}, false},
      {{"--init", "PC", "logs"}, std::nullopt, Init{"PC", "logs"}, false},
      {{"--demo"}, std::nullopt, std::nullopt, true},
      {{"--init"}, missing, std::nullopt, false},
      {{"--init", "pc"}, missing, std::nullopt, false},
      {{"--init", "-i", "logs"}, missing, std::nullopt, false},
      {{"--init", "pc", "--demo"}, missing, std::nullopt, false},
      {{"--init", "pc", "logs", "more"}, once, std::nullopt, false},
      {{"--init", "pc", "logs", "--init", "x", "y"}, once, std::nullopt, false},
      {{"--demo", "pc"}, std::string(kDemoAlone) + "\n", std::nullopt, false},
      {{"--demo", "--scan", "pc"}, one_mode, std::nullopt, false},
      {{"--init", "pc", "logs", "--demo"}, one_mode, std::nullopt, false},
      {{"--export", "pc", "out", "--init", "pc", "logs"}, one_mode, std::nullopt, false},
  };
  for (const auto& c : cases) {
    OptionResult r = ParseOptions(c.args);
    EXPECT_EQ(r.output, c.output) << c.args.back();
    EXPECT_EQ(r.exit_code, c.output ? 1 : 0) << c.args.back();
    if (!c.output) {
      EXPECT_EQ(r.line.init, c.init) << c.args.back();
      // Checked beside init so that an accepted --init must leave demo false, and --demo must
      // leave init absent.
      EXPECT_EQ(r.line.demo, c.demo) << c.args.back();
    }
  }
  EXPECT_NE(std::string(kLongHelp).find("--init NETID LOGDIR"), std::string::npos);
}

}  // namespace
}  // namespace tavi
