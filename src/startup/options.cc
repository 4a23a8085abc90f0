#include "startup/options.h"

#include "platform/printable_text.h"
#include "screen/screen.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

// A group of option letters after "/" or "-". "/" also begins an absolute
// path here: an element with a second "/" is a file argument.
bool IsOptionElement(const std::string& arg) {
  if (arg.empty()) return false;
  if (arg[0] == '/') return arg.find('/', 1) == std::string::npos;
  return arg[0] == '-';
}

// A misuse of --scan: what is wrong, then how it is used.
std::string ScanMisuse(std::string_view what) {
  return std::string(what) + "\n" + kScanUsage + "\n";
}

std::string ExportMisuse(std::string_view what) {
  return std::string(what) + "\n" + kExportUsage + "\n";
}

std::string SearchMisuse(std::string_view what) {
  return std::string(what) + "\n" + kSearchUsage + "\n";
}

// Whether a pattern has a word: anything but blanks.
bool HasWord(std::string_view pattern) {
  return pattern.find_first_not_of(" \t") != std::string_view::npos;
}

// What is not an option, named, and where the options are told.
std::string InvalidOption(std::string_view option) {
  return "不正なオプションです: " + platform::PrintableText(option) + "\n" + kSeeHelp + "\n";
}

// The directory of --export may be any path ("/tmp" included) but not
// something that looks like another option.
bool IsExportDirectory(const std::string& arg) { return !arg.empty() && arg[0] != '-'; }

}  // namespace

OptionResult ParseOptions(const std::vector<std::string>& args) {
  OptionResult result;
  auto stop = [&](std::string text) {
    result.output = std::move(text);
    result.exit_code = 1;
    return result;
  };
  auto stop_fine = [&](std::string text) {
    result.output = std::move(text);
    result.to_standard_output = true;
    result.exit_code = 0;
    return result;
  };
  auto stop_trouble = [&](std::string text) {
    result.output = std::move(text);
    result.exit_code = kSearchTrouble;
    return result;
  };
  for (size_t n = 0; n < args.size(); ++n) {
    const std::string& arg = args[n];
    // "--" and a name: a long option.
    if (arg.size() > 2 && arg[0] == '-' && arg[1] == '-') {
      std::string_view name = std::string_view(arg).substr(2);
      if (name == "help") return stop_fine(kLongHelp);
      if (name == "version") {
        // A script reads the one line: nothing may follow that it would miss.
        if (n + 1 < args.size()) return stop(std::string(kVersionAlone) + "\n" + kSeeHelp + "\n");
        return stop_fine(std::string(kVersionLine) + "\n");
      }
      if (name == "demo") {
        result.line.demo = true;
        continue;
      }
      if (name == "init") {
        if (result.line.init) return stop(std::string(kInitOnce) + "\n" + kInitUsage + "\n");
        if (n + 2 >= args.size() || args[n + 1].empty() ||
            IsOptionElement(args[n + 1]) || !IsExportDirectory(args[n + 2])) {
          return stop(std::string(kInitMissing) + "\n" + kInitUsage + "\n");
        }
        result.line.init = CommandLine::Init{args[n + 1], args[n + 2]};
        n += 2;
        continue;
      }
      if (name == "scan") {
        if (result.line.scan_net) return stop(ScanMisuse(kScanOneNet));
        if (n + 1 == args.size() || args[n + 1].empty() || IsOptionElement(args[n + 1])) {
          return stop(ScanMisuse(kScanNoNet));
        }
        result.line.scan_net = args[++n];
        continue;
      }
      if (name == "export") {
        if (result.line.export_to) return stop(ExportMisuse(kExportOnce));
        if (n + 2 >= args.size() || args[n + 1].empty() || IsOptionElement(args[n + 1]) ||
            !IsExportDirectory(args[n + 2])) {
          return stop(ExportMisuse(kExportMissing));
        }
        result.line.export_to = CommandLine::Export{args[n + 1], args[n + 2]};
        n += 2;
        continue;
      }
      if (name == "search") {
        // Every argument after the netid is the pattern's, whatever it
        // looks like: a word may begin with "-".
        std::string pattern;
        for (size_t k = n + 2; k < args.size(); ++k) pattern += (k > n + 2 ? " " : "") + args[k];
        if (n + 2 >= args.size() || args[n + 1].empty() || IsOptionElement(args[n + 1]) ||
            !HasWord(pattern)) {
          return stop_trouble(SearchMisuse(kSearchMissing));
        }
        if (result.line.scan_net || result.line.export_to || result.line.init ||
            result.line.demo || !result.line.nets.empty()) {
          return stop_trouble(SearchMisuse(kSearchAlone));
        }
        result.line.search = CommandLine::Search{args[n + 1], pattern};
        break;
      }
      return stop(InvalidOption(arg));
    }
    if (!IsOptionElement(arg)) {
      result.line.nets.push_back(arg);
      continue;
    }
    if (arg.size() == 1) return stop(InvalidOption(arg));
    for (size_t i = 1; i < arg.size(); ++i) {
      switch (arg[i]) {
        case '?': return stop(std::string(kUsage) + "\n");
        case 'V': return stop(std::string(kVersionBanner) + "\n");
        case 'd':
          if (i + 1 < arg.size()) {
            result.line.flags.level = arg[++i] - '0';
          } else {
            result.line.flags.level = 1;
          }
          break;
        case 'i': result.line.flags.index_all = true; break;
        case 'h': return stop_fine(kLongHelp);
        default:
          return stop(InvalidOption(arg.substr(0, 1) + arg.substr(i, sjis::CharLength(arg, i))));
      }
    }
  }
  int modes = (result.line.scan_net ? 1 : 0) + (result.line.export_to ? 1 : 0) +
              (result.line.init ? 1 : 0) + (result.line.demo ? 1 : 0);
  if (modes > 1 && (result.line.init || result.line.demo)) return stop(std::string(kOneMode) + "\n");
  if (result.line.init && !result.line.nets.empty()) {
    return stop(std::string(kInitOnce) + "\n" + kInitUsage + "\n");
  }
  if (result.line.demo && !result.line.nets.empty()) return stop(std::string(kDemoAlone) + "\n");
  // The scan indexes one net and shows nothing: no net to read besides it.
  if (result.line.scan_net && !result.line.nets.empty()) return stop(ScanMisuse(kScanOneNet));
  if (result.line.scan_net && result.line.export_to) return stop(std::string(kScanOrExport) + "\n");
  if (result.line.export_to && !result.line.nets.empty()) return stop(ExportMisuse(kExportOnce));
  return result;
}

}  // namespace tavi
