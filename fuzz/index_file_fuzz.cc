// The index loader: the input is an index file lying beside the logs of a
// small generated net. Besides crashes, a finding is an index that loads but
// is not written back as the bytes it was read from, or whose written form
// does not load again. A scan then starts from it, incremental and not, and
// must leave no record naming a log or board the tables do not hold.
#include <cstdint>
#include <string>
#include <vector>

#include "base/exit_program.h"
#include "config/settings.h"
#include "fuzz/fuzz_nets.h"
#include "fuzz/fuzz_support.h"
#include "logindex/index_file.h"
#include "logindex/log_index.h"
#include "logindex/scan_display.h"
#include "logindex/scanner.h"

namespace tavi::fuzz {
namespace {

using logindex::LogIndex;

constexpr std::string_view kIndexPath = "/idx/pctavi.idx";
const std::string kHeadLine =
    std::string(logindex::kIndexHeader) + logindex::kIndexVersion + "\r\n";

const std::vector<logindex::GeneratedLog>& Logs() {
  static const std::vector<logindex::GeneratedLog> logs =
      logindex::LogGenerator(IndexTargetNet()).GenerateNet();
  return logs;
}

struct Net {
  explicit Net(std::string_view index_file) {
    env.AddDirectory("/log");
    env.AddDirectory("/idx");
    for (const auto& log : Logs()) env.AddFile("/log/" + log.name, log.text, log.stamp);
    env.AddFile(kIndexPath, index_file);
    settings.logdir = "/log/";
    settings.idxdir = "/idx/";
    settings.netid = "pc";
    logindex::AllocateLogIndex(settings, index);
  }
  // Whether the index loaded (a damaged one ends the program).
  bool Load() {
    logindex::SilentScanDisplay display;
    try {
      logindex::LoadIndex(env, settings, index, display);
      return true;
    } catch (const ProgramExit&) {
      return false;
    }
  }

  platform::MemoryEnv env;
  Settings settings;
  LogIndex index;
};

void CheckReferences(const LogIndex& index) {
  size_t logs = index.log_files().size(), boards = index.boards().size();
  for (size_t i = 0; i < index.article_count(); ++i) {
    if (index.article(i).log_file() >= logs || index.article(i).board() >= boards) {
      Finding("after the scan an article names a log or board the tables do not hold");
    }
  }
  for (size_t i = 0; i < index.mail_count(); ++i) {
    if (index.mail(i).log_file() >= logs) Finding("after the scan a mail names a missing log");
  }
  for (size_t i = 0; i < index.topic_count(); ++i) {
    if (index.topic(i).log_file() >= logs) Finding("after the scan a topic names a missing log");
  }
}

void ScanFrom(std::string_view index_file, bool incremental) {
  Net net(index_file);
  net.settings.incremental = incremental;
  logindex::SilentScanDisplay display;
  try {
    logindex::Scan(net.env, net.settings, net.index, display);
  } catch (const ProgramExit&) {
    return;
  }
  CheckReferences(net.index);
}

}  // namespace

void FuzzOne(std::string_view data) {
  Net net(data);
  if (!net.Load()) return;
  // Another version leaves the tables empty: nothing was read to write back.
  bool current = data.size() > logindex::kIndexHeader.size() &&
                 data[logindex::kIndexHeader.size()] == logindex::kIndexVersion;
  if (current) {
    try {
      // Written as a scan writes it, holding the net's lock.
      logindex::SilentScanDisplay display;
      logindex::IndexLock held = logindex::LockIndex(net.env, net.settings, display);
      logindex::WriteIndex(net.env, net.settings, net.index, held);
    } catch (const ProgramExit& exit) {
      Finding("a loaded index cannot be written", exit.message);
    }
    std::string written = net.env.FileContent(kIndexPath).value_or("");
    // The line end of the header is not looked at by the loader.
    std::string read(data.substr(0, written.size()));
    if (read.size() >= kHeadLine.size()) read.replace(0, kHeadLine.size(), kHeadLine);
    if (read != written) {
      size_t at = 0;
      while (at < written.size() && at < read.size() && written[at] == read[at]) ++at;
      Finding("a loaded index is written back other than it was read",
              "first difference at byte " + std::to_string(at) + " of " + std::to_string(written.size()));
    }
    Net again(written);
    if (!again.Load()) Finding("a written index does not load");
    if (Listing(again.index) != Listing(net.index)) {
      Finding("a written index loads back different");
    }
  }
  ScanFrom(data, true);
  ScanFrom(data, false);
}

}  // namespace tavi::fuzz
