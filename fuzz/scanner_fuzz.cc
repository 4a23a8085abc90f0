// The log scanner over two captures: the first connection is scanned, the
// second is appended to its log (or written as the next log) and read by an
// incremental rescan. The input is one option byte, then the two captures
// cut by the part separator.
//
// Besides crashes, a finding is:
// - a failed scan that changed the saved index, or left its temporary file;
// - a record that does not point at the header line it was parsed from;
// - a saved index that does not load back as the tables it was saved from;
// - an incremental rescan that ends otherwise than one scan of the final
//   logs from nothing: other tables, or another error message.
#include <cstdint>
#include <optional>
#include <string>

#include "base/exit_program.h"
#include "config/settings.h"
#include "fuzz/fuzz_support.h"
#include "logindex/article_parser.h"
#include "logindex/index_file.h"
#include "logindex/index_order.h"
#include "logindex/log_text.h"
#include "logindex/scan_display.h"
#include "logindex/scanner.h"

namespace tavi::fuzz {
namespace {

using logindex::LogIndex;

constexpr UpSystem kDialects[] = {UpSystem::KTXmmm, UpSystem::KTXasc, UpSystem::KTXzmm};
constexpr std::string_view kIndexPath = "/idx/pctavi.idx";
constexpr std::string_view kTemporaryPrefix = "pctavi.idx~";
constexpr std::string_view kFirstLog = "pc0610.log";
constexpr std::string_view kSecondLog = "pc0611.log";

// Option byte: bits 0-1 the dialect (3 counts as 0), bit 2 uniqnote, bit 3
// small tables (so that their limits are met), bit 4 the second capture in
// a log of its own, bit 5 the first capture behind 2 KB less text than the
// scanner's read buffer holds, so that it runs over the end of the buffer,
// bit 6 the first capture closed with a DOS end mark (1Ah), which the
// second then follows inside the log.
struct Options {
  UpSystem dialect = UpSystem::KTXmmm;
  bool uniqnote = false;
  bool small_tables = false;
  bool second_log = false;
  bool padded = false;
  bool end_mark = false;
};

// Lines of text that open nothing, up to 2 KB before 120 KB.
std::string Padding() {
  std::string line = std::string(62, '.') + "\r\n";
  std::string out;
  while (out.size() + line.size() <= 118 * 1024) out += line;
  return out;
}

Options ReadOptions(uint8_t b) {
  Options o;
  o.dialect = kDialects[(b & 3) % 3];
  o.uniqnote = (b & 4) != 0;
  o.small_tables = (b & 8) != 0;
  o.second_log = (b & 16) != 0;
  o.padded = (b & 32) != 0;
  o.end_mark = (b & 64) != 0;
  return o;
}

// The line the macro system ends a connection with.
std::string_view EndOfConnection(UpSystem up) {
  return DialectOf(up).log_form == LogForm::kAsc ? "##### 自動実行　終了 #####" : "-- DISCONNECTED --";
}

class Net {
 public:
  explicit Net(const Options& o) {
    env_.AddDirectory("/log");
    env_.AddDirectory("/idx");
    Settings& s = settings_;
    s.logdir = "/log/";
    s.idxdir = "/idx/";
    s.netid = "pc";
    s.dialect = &DialectOf(o.dialect);
    s.incremental = true;
    s.uniqnote = o.uniqnote;
    if (o.small_tables) {
      s.logmax = 12;
      s.mailmax = 3;
      s.topicmax = 3;
    }
  }

  platform::MemoryEnv& env() { return env_; }
  const Settings& settings() const { return settings_; }
  LogIndex& index() { return index_; }

  // "" after a scan that went through, else its fatal message.
  std::string Scan() {
    std::optional<std::string> before = env_.FileContent(kIndexPath);
    logindex::SilentScanDisplay display;
    try {
      logindex::AllocateLogIndex(settings_, index_);
      logindex::Scan(env_, settings_, index_, display);
    } catch (const ProgramExit& exit) {
      if (env_.FileContent(kIndexPath) != before) Finding("a failed scan changed the index", exit.message);
      CheckNoTemporaryFile();
      return exit.message.empty() ? "(empty message)" : exit.message;
    }
    CheckNoTemporaryFile();
    CheckRecordsPointAtHeaders();
    CheckSavedIndexLoadsBack(env_.FileContent(kIndexPath) != before);
    return "";
  }

 private:
  // The index is written under a temporary name beside it ("pctavi.idx~"
  // and a number) and renamed into place.
  void CheckNoTemporaryFile() {
    for (const platform::DirEntry& e : env_.ListDirectory("/idx")) {
      if (e.name.starts_with(kTemporaryPrefix)) Finding("the index's temporary file was left", e.name);
    }
  }

  std::string LineAt(size_t log, uint32_t offset) {
    const LogIndex& index = index_;
    if (log >= index.log_files().size()) Finding("a record names a log the table does not hold");
    std::optional<std::string> text = env_.FileContent("/log/" + index.log_files()[log].name);
    if (!text || offset >= text->size()) Finding("a record points past the end of its log");
    if (offset > 0 && (*text)[offset - 1] != '\n') Finding("a record points into the middle of a line");
    std::string_view rest = std::string_view(*text).substr(offset);
    std::string_view line = rest.substr(0, rest.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::string(line);
  }

  void CheckRecordsPointAtHeaders() {
    const LogIndex& index = index_;
    const Dialect& up = *settings_.dialect;
    for (size_t i = 0; i < index.article_count(); ++i) {
      const logindex::ArticleRecord& a = index.article(i);
      if (a.board() >= index.boards().size()) Finding("an article names a board the table does not hold");
      std::string line = LineAt(a.log_file(), a.offset());
      // The header line may have been cut to the line buffer: look at that much.
      if (!logindex::IsNoteHeaderLine(line.substr(0, 255), up)) {
        Finding("an article does not point at a note header", line);
      }
    }
    for (size_t i = 0; i < index.mail_count(); ++i) {
      std::string line = LineAt(index.mail(i).log_file(), index.mail(i).offset());
      bool header = up.log_form == LogForm::kAsc ? logindex::StartsWith(line, "メール番号")
                                           : logindex::StartsWith(line, "Number : ");
      if (!header) Finding("a mail does not point at its header", line);
    }
    for (size_t i = 0; i < index.topic_count(); ++i) {
      std::string line = LineAt(index.topic(i).log_file(), index.topic(i).offset());
      if (!logindex::StartsWith(line, "Number : ")) Finding("a topic does not point at its header", line);
    }
  }

  // The saved index, loaded as the next run loads it and freed of the
  // duplicates the scan leaves out in memory, is the scan's tables. A scan
  // that read nothing new saves nothing, not even an empty log it found or
  // the new stamp of a log that was touched but did not grow (with
  // incremental on the stamp is not what decides whether it is read again).
  void CheckSavedIndexLoadsBack(bool written) {
    if (!env_.FileContent(kIndexPath)) return;
    Settings next = settings_;
    LogIndex loaded;
    logindex::AllocateLogIndex(next, loaded);
    logindex::SilentScanDisplay display;
    try {
      logindex::LoadIndex(env_, next, loaded, display);
    } catch (const ProgramExit& exit) {
      Finding("the saved index does not load", exit.message);
    }
    logindex::RemoveDuplicateArticles(loaded);
    loaded.Compact();
    std::string want = Listing(index_, written), got = Listing(loaded, written);
    if (got != want) Finding("the saved index loads back different", "saved:\n" + want + "loaded:\n" + got);
    const Settings &a = settings_, &b = next;
    if (a.lastlogin != b.lastlogin || a.newestseq != b.newestseq || a.historyseq != b.historyseq) {
      Finding("the saved index loads back other dates");
    }
  }

  platform::MemoryEnv env_;
  Settings settings_;
  LogIndex index_;
};

// An error message that names a place in a log ("name(line) : message").
bool NamesAPlace(std::string_view message) { return message.find(") : ") != std::string_view::npos; }

}  // namespace

void FuzzOne(std::string_view data) {
  if (data.empty()) return;
  const Options options = ReadOptions(static_cast<uint8_t>(data[0]));
  std::vector<std::string_view> parts = SplitParts(data.substr(1), 2);
  static const std::string padding = Padding();
  std::string first = (options.padded ? padding : "") + std::string(parts[0]);
  if (!first.empty() && first.back() != '\n') first += "\r\n";
  first += EndOfConnection(options.dialect);
  first += "\r\n";
  if (options.end_mark) first += '\x1A';
  const std::string second(parts[1]);
  const uint32_t first_stamp = Day(1995, 6, 10, 9), second_stamp = Day(1995, 6, 11, 9);

  Net net(options);
  net.env().AddFile("/log/" + std::string(kFirstLog), first, first_stamp);
  if (!net.Scan().empty()) return;
  if (options.second_log) {
    net.env().AddFile("/log/" + std::string(kSecondLog), second, second_stamp);
  } else {
    net.env().AddFile("/log/" + std::string(kFirstLog), first + second, second_stamp);
  }
  std::string incremental = net.Scan();
  std::string incremental_listing = Listing(net.index());
  uint32_t incremental_newest = net.settings().newestseq;

  // A 1Ah byte is text but as a log's last byte: both read the same text.
  net.env().Remove(kIndexPath);
  std::string whole = net.Scan();
  if (incremental.empty() && whole.empty()) {
    std::string whole_listing = Listing(net.index());
    if (whole_listing != incremental_listing) {
      Finding("the incremental rescan ends with other tables than one scan",
              "incremental:\n" + incremental_listing + "one scan:\n" + whole_listing);
    }
    if (net.settings().newestseq != incremental_newest) {
      Finding("the incremental rescan ends with another newest date than one scan");
    }
    return;
  }
  // With small tables a limit can be met by one way and not by the other
  // (the rescan starts from tables already freed of duplicates).
  if (options.small_tables && !(NamesAPlace(incremental) && NamesAPlace(whole))) return;
  if (incremental != whole) {
    Finding("the incremental rescan and one scan end differently",
            "incremental: " + incremental + "\none scan: " + whole);
  }
}

}  // namespace tavi::fuzz
