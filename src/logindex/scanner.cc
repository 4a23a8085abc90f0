#include "logindex/scanner.h"

#include <algorithm>

#include "base/exit_program.h"
#include "base/line_buffer.h"
#include "logindex/article_parser.h"
#include "logindex/index_file.h"
#include "logindex/index_order.h"
#include "logindex/log_names.h"
#include "logindex/log_reader.h"
#include "logindex/log_text.h"
#include "logindex/mail_topic_parser.h"
#include "logindex/scan_context.h"
#include "platform/dos_pattern.h"
#include "sjis/sjis.h"

namespace tavi::logindex {
namespace {

bool IsBoardNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '.' || c == '&';
}

// The logs of the net in the log directory: logname, or every name that
// begins with the netid; normal and read-only files only, sorted by name.
// A directory that cannot be read is not an empty one, nor is a log that
// cannot be examined a log that is gone: taking them so would drop their
// records from the index, so both end the scan.
std::vector<platform::DirEntry> FindLogs(platform::Env& env, const Settings& s) {
  std::string pattern = s.logname.empty() ? s.netid + "*.*" : s.logname;
  auto listed = env.ListDirectoryWithoutAccess(s.logdir);
  if (!listed) {
    ExitProgram((s.logdir.empty() ? std::string("./") : s.logdir) + " がオープンできません");
  }
  std::vector<platform::DirEntry> found;
  for (platform::DirEntry& e : *listed) {
    if (e.info.is_directory || e.name.empty() || e.name[0] == '.') continue;
    if (!platform::MatchesDosPattern(pattern, e.name)) continue;
    if (e.unreadable) {
      if (IsAcceptedLogName(sjis::Lowered(e.name), s.netid, s.logname)) {
        ExitProgram(s.logdir + e.name + " がオープンできません");
      }
      continue;
    }
    found.push_back(std::move(e));
  }
  return found;
}

class Scanner {
 public:
  Scanner(platform::Env& env, Settings& settings, LogIndex& index, ScanDisplay& display)
      : env_(env), s_(settings), index_(index), display_(display),
        silent_(display.IsSilent()), scan_(settings, index, display) {}

  void Run();

 private:
  bool TooOld(std::string_view lowered, uint32_t stamp) const {
    return !s_.single_file_mode && IsNumberedLogName(lowered, s_.netid) &&
           IsTooOld(stamp, newest_numbered_, s_.shomikigen);
  }
  void CheckKnownLogs();
  // Where the reading of a log found starts (0, or its size in the index
  // when it grows), or nullopt when it is not read.
  std::optional<uint32_t> StartOf(const platform::DirEntry& found) const;
  void ReadNewText();
  std::optional<platform::FileInfo> Search(const std::string& name);
  void ScanFile(uint32_t start);
  void AbortCheck() {
    if (!silent_) AskAbortOnKey();
  }
  void AskAbortOnKey();
  void SetStatusAttribute();

  platform::Env& env_;
  Settings& s_;
  LogIndex& index_;
  ScanDisplay& display_;
  const bool silent_;
  ScanContext scan_;
  uint32_t newest_numbered_ = 0;
  // The logs the directory search found, in its order. Both passes and the
  // newest-stamp search work from this one listing, taken at the start.
  std::vector<platform::DirEntry> found_;
  LogReader reader_;
};

void Scanner::Run() {
  index_.Clear();
  s_.lastlogin = s_.newestseq = s_.historyseq = 0;
  display_.DrawFrame("");
  // Held from the load to the save, so that a second scan of the net starts
  // from what this one saves. Single-file mode saves nothing and needs none.
  std::optional<IndexLock> lock;
  if (!s_.single_file_mode) lock.emplace(LockIndex(env_, s_, display_));
  LoadIndex(env_, s_, index_, display_);
  if (s_.single_file_mode) s_.lastlogin = s_.newestseq = s_.historyseq = 0;
  found_ = FindLogs(env_, s_);
  if (!s_.single_file_mode) {
    for (const platform::DirEntry& e : found_) {
      if (IsNumberedLogName(sjis::Lowered(e.name), s_.netid)) {
        newest_numbered_ = std::max(newest_numbered_, e.info.stamp);
      }
    }
  }
  CheckKnownLogs();
  ReadNewText();
  SetStatusAttribute();
  bool deduplicated = false;
  if (scan_.index_changed) {
    display_.MessageLine("目次整理中");
    SortIndex(index_, scan_.progress);
    if (s_.uniqnote) {
      RemoveDuplicateArticles(index_);
      deduplicated = true;
    }
    if (!s_.single_file_mode) WriteIndex(env_, s_, index_, *lock);
  }
  lock.reset();
  // The tables in memory never hold duplicates; with uniqnote off only the
  // saved index keeps them.
  if (!deduplicated) RemoveDuplicateArticles(index_);
  index_.Compact();
  index_.ComputeNewFlags(s_.lastlogin);
}

void Scanner::CheckKnownLogs() {
  std::string lowered_logname = sjis::Lowered(s_.logname);
  size_t k = 0;
  while (k < index_.log_files().size()) {
    const LogFileEntry& e = index_.log_files()[k];
    auto info = Search(e.name);
    bool keep = !(s_.single_file_mode && e.lowered != lowered_logname) && info &&
                !info->is_directory && !TooOld(e.lowered, info->stamp) &&
                ((s_.incremental && e.size <= info->size) || e.stamp == info->stamp);
    if (keep) {
      ++k;
      continue;
    }
    // The last entry moves into slot k, which is examined next.
    index_.RemoveLogFile(k);
    scan_.index_changed = true;
  }
}

std::optional<platform::FileInfo> Scanner::Search(const std::string& name) {
  auto it = std::lower_bound(found_.begin(), found_.end(), name,
                             [](const platform::DirEntry& e, const std::string& n) { return e.name < n; });
  if (it != found_.end() && it->name == name) return it->info;
  // Outside the pattern (the netid changed): ask the file system itself.
  return env_.Stat(s_.logdir + name);
}

std::optional<uint32_t> Scanner::StartOf(const platform::DirEntry& found) const {
  std::string lowered = sjis::Lowered(found.name);
  if (!IsAcceptedLogName(lowered, s_.netid, s_.logname)) return std::nullopt;
  uint32_t start = 0;
  if (int k = index_.FindLogFile(lowered); k >= 0) {
    if (!s_.incremental) return std::nullopt;
    start = index_.log_files()[k].size;
  }
  if (TooOld(lowered, found.info.stamp)) return std::nullopt;
  // The index holds a log's size and every offset in it in 32 bits: a
  // larger log would be cut without a word.
  if (found.info.size > kLargestLog) ExitProgram(s_.logdir + found.name + std::string(kLogTooLarge));
  return start;
}

void Scanner::ReadNewText() {
  // The logs with text to read, counted first for the progress of the scan.
  // A log registers with the size listed, so it has text to read when that
  // size is not where its reading starts.
  size_t total = 0;
  for (const platform::DirEntry& found : found_) {
    std::optional<uint32_t> start = StartOf(found);
    if (start && static_cast<uint32_t>(found.info.size) != *start) ++total;
  }
  size_t done = 0;
  for (const platform::DirEntry& found : found_) {
    std::optional<uint32_t> start = StartOf(found);
    if (!start) continue;
    scan_.current_log = index_.RegisterLogFile(found);
    const LogFileEntry& entry = index_.log_files()[scan_.current_log];
    if (entry.size == *start) continue;
    display_.LogsRead(done++, total, entry.name);
    ScanFile(*start);
  }
  if (total > 0) display_.LogsRead(total, total, "");
}

void Scanner::ScanFile(uint32_t start) {
  scan_.index_changed = true;
  LogFileEntry& entry = index_.log_file(scan_.current_log);
  std::string path = s_.logdir + entry.name;
  auto file = env_.Open(path, platform::OpenMode::kRead);
  if (!file) ExitProgram(path + " がオープンできません");
  // The end mark that ended the text read last time is inside the log now
  // that it has grown: text, read with the line it begins, as a scan from
  // nothing reads it.
  if (char before = 0; start > 0 && file->Seek(start - 1) && file->Read(&before, 1) == 1 &&
                       before == 0x1A) {
    if (--start == 0) file->Seek(0);  // the reader takes a file at 0 as it is
  }
  // No further than the size listed and now recorded: a log still being
  // written has its new text read by the next scan, not once more by it.
  LogReader& reader = reader_;
  reader.Open(std::move(file), start, entry.size);
  scan_.reader = &reader;
  display_.MessageLine(entry.name);

  const Dialect& up = *s_.dialect;
  const bool asc = up.log_form == LogForm::kAsc;
  // The previous line matters only when it is a board prompt line, so only
  // such a line is kept.
  LineBuffer prompt;
  bool previous_is_prompt = false;
  std::string_view current;
  for (;;) {
    // Most lines are text that opens nothing: unless the line before was a
    // board prompt, a line that begins with none of "N", "<" and " " is only
    // counted. (With KTXasc a prompt can begin with anything.)
    if (!asc && !previous_is_prompt) {
      if (size_t skipped = reader.SkipLinesNotStartingWith('N', '<', ' '); skipped > 0) {
        entry.lines += static_cast<uint32_t>(skipped);
        AbortCheck();
      }
    }
    auto offset = static_cast<uint32_t>(reader.offset());
    if (!reader.Next(&current)) break;
    ++entry.lines;
    AbortCheck();
    if (previous_is_prompt &&
        (IsSectionLine(prompt.view(), s_) || IsSectionLine(current, s_) ||
         BoardPromptName(current, up) || current.empty())) {
      index_.RegisterBoard(*BoardPromptName(prompt.view(), up));
    }
    char first = current.empty() ? '\0' : current[0];
    bool parsed = false;
    if (first == up.note_prefix[0] && IsNoteHeaderLine(current, up)) {
      scan_.SetLine(current);
      ParseArticle(scan_, offset);
      scan_.progress.Draw();
      parsed = true;
    } else if (asc) {
      if (StartsWith(current, "メール番号")) {
        scan_.SetLine(current);
        ParseMail(scan_, offset);
        scan_.progress.Draw();
        parsed = true;
      }
    } else if (first == 'N' && StartsWith(current, "Number : ")) {
      int32_t number = Number(current.substr(9));
      scan_.NextLine();
      if (StartsWith(scan_.line(), "Sender : ")) {
        ParseMail(scan_, offset);
        scan_.progress.Draw();
      } else if (StartsWith(scan_.line(), "Subject: ")) {
        ParseTopic(scan_, offset, number);
        scan_.progress.Draw();
      }
      parsed = true;
    }
    // The last line read, by the loop or by a parser, is the previous line
    // of the next cycle.
    std::string_view last = parsed ? scan_.line() : current;
    // Outside KTXasc a prompt line begins with "<" or " \b".
    previous_is_prompt = (asc || ((first == '<' || first == ' ' || parsed) && !last.empty() &&
                                  (last[0] == '<' || last[0] == ' '))) &&
                         BoardPromptName(last, up).has_value();
    if (previous_is_prompt) prompt.Assign(last);
  }
  reader.Close();
  scan_.reader = nullptr;
}

void Scanner::AskAbortOnKey() {
  if (!display_.AbortKeyPressed()) return;
  display_.MessageLine("目次作成を中止して終了しますか？");
  if (display_.AnswerIsYes()) ExitProgram("中止しました");
  display_.DrawFrame("");
  display_.MessageLine(index_.log_files()[scan_.current_log].name);
}

void Scanner::SetStatusAttribute() {
  int32_t n = static_cast<int32_t>(index_.article_count());
  int32_t m = s_.logmax;
  uint16_t attribute = 10 * n < 8 * m   ? s_.signalsafe
                       : 10 * n < 9 * m ? s_.signalnotice
                                        : s_.signalalert;
  index_.status_attribute = attribute;
  display_.SetStatusAttribute(attribute);
}

}  // namespace

std::optional<std::string_view> BoardPromptName(std::string_view line, const Dialect& dialect) {
  if (dialect.log_form == LogForm::kAsc) {
    if (sjis::Find(line, "....There are no new messages.") == sjis::npos) return std::nullopt;
    return line.substr(0, sjis::Find(line, "...."));
  }
  if (StartsWith(line, " \b")) line.remove_prefix(2);
  if (line.size() < 2 || line.front() != '<' || line.back() != '>') return std::nullopt;
  std::string_view name = line.substr(1, line.size() - 2);
  if (!std::all_of(name.begin(), name.end(), IsBoardNameChar)) return std::nullopt;
  return name;
}

bool IsSectionLine(std::string_view line, const Settings& s) {
  if (s.dialect->log_form == LogForm::kAsc) {
    for (std::string_view p : {" Note ", "##### 自動実行　終了 #####", "NOTES>>", "メール番号"}) {
      if (StartsWith(line, p)) return true;
    }
    return false;
  }
  static constexpr std::string_view kOpeners[] = {
      "Note ",      "-- SCAN COMPLETED --", " \b-- SCAN COMPLETED --", "-- DISCONNECTED --",
      "OPEN>",      " \bOPEN>",             " \bMAIN>",                "Type [?] for help.",
      "Number : "};
  for (std::string_view p : kOpeners) {
    if (StartsWith(line, p)) return true;
  }
  return StartsWith(line, s.prompt);
}

void Scan(platform::Env& env, Settings& settings, LogIndex& index, ScanDisplay& display) {
  Scanner(env, settings, index, display).Run();
}

}  // namespace tavi::logindex
