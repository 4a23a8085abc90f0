// A search over a set of records (articles, mails, topics) of the open net,
// one record at a time, so that a caller can show hits while it goes on and
// stop it: a record is a hit when its text as the reader shows it (see
// RecordText; lines inside complete encoded blocks left out) holds every
// word of the pattern. The records whose bytes in the log cannot hold every
// word are passed over without being loaded.
#ifndef TAVI_VIEWS_RECORD_SEARCH_H_
#define TAVI_VIEWS_RECORD_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logindex/log_index.h"
#include "record/record_text.h"
#include "sjis/text_search.h"
#include "views/view_parts.h"

namespace tavi {

enum class RecordKind : uint8_t { kArticle, kMail, kTopic };

// A record of the index: its kind and its position in the kind's table.
struct RecordRef {
  RecordKind kind;
  size_t number;
  bool operator==(const RecordRef&) const = default;
};

// The sets a search runs over, in the lists' order: every article, mail and
// topic (the main menu); a board's articles; the mails; the topics.
std::vector<RecordRef> AllRecords(const logindex::LogIndex& index);
std::vector<RecordRef> BoardRecords(const logindex::LogIndex& index, size_t board);
std::vector<RecordRef> MailRecords(const logindex::LogIndex& index);
std::vector<RecordRef> TopicRecords(const logindex::LogIndex& index);

struct SearchHit {
  RecordRef record;
  // The captured lines of the record's text holding a match of any word, in
  // order, each by its first display line (RecordText's numbering); never
  // empty.
  std::vector<int> lines;
  std::string first_line;  // the captured line of lines.front(), whole
};

class LogWindow;

// The order hits come in. kLists: the records' own order (a list's). Every
// log is first read once through one window of its bytes, to pass over the
// records that cannot hold every word; the others are then loaded one at a
// time from their logs. kLogs: the order of the logs and, in each, of the
// records' places (the order they were captured), every record tested and
// loaded from the one window as its log is read: the fastest, for output
// that need not be in a list's order.
enum class SearchOrder : uint8_t { kLists, kLogs };

class RecordSearch {
 public:
  // `views` gives the index, the settings and the Env (nothing is drawn).
  RecordSearch(const ViewParts& views, const sjis::SearchPattern& pattern,
               std::vector<RecordRef> records, SearchOrder order = SearchOrder::kLists);
  ~RecordSearch();
  RecordSearch(const RecordSearch&) = delete;
  RecordSearch& operator=(const RecordSearch&) = delete;

  // Searches on until a hit (true, in `hit`), the end (false, finished()) or
  // `budget` records searched without a hit (false): a caller polling its
  // keyboard gives a small budget. A blank pattern finds nothing.
  bool Next(SearchHit& hit, size_t budget = SIZE_MAX);
  bool finished() const { return next_ >= records_.size(); }
  // Records searched so far, of total().
  size_t done() const { return next_; }
  size_t total() const { return records_.size(); }
  // The text of the record of the last hit, as loaded (its lines are what
  // SearchHit::lines number).
  const RecordText& text() const { return text_; }
  // The captured line (every display line cut from it, joined) that line
  // `line` of text() is a piece of.
  std::string CapturedText(int line) const;

 private:
  // Makes `log` the window's; the log before it is closed, or kept open
  // (up to a number of them) with `keep_open`.
  void OpenLog(size_t log, bool keep_open = false);
  void CloseLogs();
  // Record i's bytes in its log (up to the next record's start) in the
  // window: a refill reads `ahead` bytes past them, or the whole window
  // with 0.
  std::optional<std::string_view> RecordBytes(size_t i, size_t ahead);
  // kLists: marks the records whose bytes may hold every word.
  void Prefilter();
  // Whether the record's bytes in the log (up to the next record's start)
  // may hold every word.
  bool MayHold(size_t i);
  void Load(size_t i);
  bool Search(size_t i, SearchHit& hit);

  const ViewParts& views_;
  // SearchableLines of the record loaded last.
  std::vector<bool> searchable_;
  // A copy of the caller's, tuned to the first log's bytes.
  sjis::SearchPattern pattern_;
  bool tuned_ = false;
  SearchOrder order_;
  std::vector<bool> candidate_;  // kLists, once prefiltered_
  bool prefiltered_ = false;
  std::vector<RecordRef> records_;  // in the order they are searched
  std::vector<uint64_t> places_;     // of records_: log * 2^32 + offset
  // Where every record of the index starts (log * 2^32 + offset), in order;
  // empty when records_ is every record in kLogs order, whose places_ serve.
  std::vector<uint64_t> starts_;
  std::string window_bytes_;
  std::vector<std::unique_ptr<LogWindow>> windows_;  // by log, those open
  size_t open_windows_ = 0;
  LogWindow* window_ = nullptr;  // the current log's
  size_t window_log_ = SIZE_MAX;
  size_t next_ = 0;
  RecordText text_;
};

// The lists' order: articles, then mails, then topics, each by its number.
bool ListOrder(const RecordRef& a, const RecordRef& b);

}  // namespace tavi

#endif  // TAVI_VIEWS_RECORD_SEARCH_H_
