#include "views/record_search.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/file_services.h"
#include "pager/captured_lines.h"
#include "pager/searchable_lines.h"
#include "record/note_summary.h"

namespace tavi {
namespace {

// The most bytes of one record the first pass holds at once; a record
// larger than this is loaded and searched without the first pass's test.
constexpr size_t kWindowBytes = 256 * 1024;

struct Placed {
  uint8_t log;
  uint32_t offset;
};

Placed PlaceOf(const logindex::LogIndex& index, const RecordRef& r) {
  switch (r.kind) {
    case RecordKind::kArticle: {
      const logindex::ArticleRecord& a = index.article(r.number);
      return {a.log_file(), a.offset()};
    }
    case RecordKind::kMail: {
      const logindex::MailRecord& m = index.mail(r.number);
      return {m.log_file(), m.offset()};
    }
    case RecordKind::kTopic: break;
  }
  const logindex::TopicRecord& t = index.topic(r.number);
  return {t.log_file(), t.offset()};
}

void Append(std::vector<RecordRef>& out, RecordKind kind, size_t count) {
  for (size_t i = 0; i < count; ++i) out.push_back({kind, i});
}

// A record's place as one number: its log, then its offset.
uint64_t PlaceKey(const Placed& p) { return static_cast<uint64_t>(p.log) << 32 | p.offset; }

// Where every record of the index starts, every kind together, in order: a
// record's bytes end where the next one starts.
std::vector<uint64_t> RecordStarts(const logindex::LogIndex& index) {
  std::vector<uint64_t> starts;
  starts.reserve(index.article_count() + index.mail_count() + index.topic_count());
  for (const RecordRef& r : AllRecords(index)) starts.push_back(PlaceKey(PlaceOf(index, r)));
  std::sort(starts.begin(), starts.end());
  return starts;
}

}  // namespace

// A log read front to back through one window of kWindowBytes: the first
// pass's test looks at a record's bytes there, and the loader reads the
// record from there too.
class LogWindow {
 public:
  // `bytes` is the window's memory, kWindowBytes, the same for every log.
  LogWindow(std::unique_ptr<platform::RawFile> raw, std::string& bytes)
      : raw_(std::move(raw)), size_(raw_->Size()), bytes_(bytes) {}
  uint64_t size() const { return size_; }

  // The bytes [from, to) of the log, fewer where the log ends first;
  // nullopt when they do not fit in the window. A refill reads at least
  // `ahead` bytes from `from` (as many as the window holds by default: the
  // log is read front to back).
  std::optional<std::string_view> Bytes(uint64_t from, uint64_t to, size_t ahead = kWindowBytes) {
    if (to - from > kWindowBytes) return std::nullopt;
    if (from < start_ || to > start_ + held_) {
      if (from >= start_ && from < start_ + held_) {
        size_t keep = static_cast<size_t>(start_ + held_ - from);
        std::memmove(bytes_.data(), bytes_.data() + (from - start_), keep);
        held_ = keep;
      } else {
        held_ = 0;
      }
      start_ = from;
      const size_t want = std::min(bytes_.size(), std::max(ahead, static_cast<size_t>(to - from)));
      if (want > held_) {
        raw_->Seek(start_ + held_);
        held_ += ReadFully(bytes_.data() + held_, want - held_);
      }
    }
    size_t begin = static_cast<size_t>(from - start_);
    size_t end = std::min(static_cast<size_t>(to - start_), held_);
    if (end < begin) end = begin;
    return std::string_view(bytes_.data() + begin, end - begin);
  }

  // Up to n bytes of the log at `at`: from the window where it holds them,
  // else from the log.
  size_t ReadAt(uint64_t at, char* out, size_t n) {
    size_t done = 0;
    if (at >= start_ && at < start_ + held_) {
      done = std::min(n, static_cast<size_t>(start_ + held_ - at));
      std::memcpy(out, bytes_.data() + (at - start_), done);
    }
    if (done < n) {
      raw_->Seek(at + done);
      done += ReadFully(out + done, n - done);
    }
    return done;
  }

  // The window's memory is another log's now: nothing of this one is held.
  void Forget() { held_ = 0; }

 private:
  size_t ReadFully(char* out, size_t n) {
    size_t done = 0;
    while (done < n) {
      size_t k = raw_->Read(out + done, n - done);
      if (k == 0) break;
      done += k;
    }
    return done;
  }

  std::unique_ptr<platform::RawFile> raw_;
  uint64_t size_;
  std::string& bytes_;
  uint64_t start_ = 0;
  size_t held_ = 0;
};

namespace {

// A record read by the readers' loader from the window.
class WindowFile : public platform::RawFile {
 public:
  WindowFile(LogWindow& window, uint64_t at) : window_(window), at_(at) {}
  size_t Read(void* buffer, size_t n) override {
    size_t k = window_.ReadAt(at_, static_cast<char*>(buffer), n);
    at_ += k;
    return k;
  }
  size_t Write(const void*, size_t) override { return 0; }
  bool Seek(uint64_t offset) override {
    at_ = offset;
    return true;
  }
  uint64_t Tell() const override { return at_; }
  uint64_t Size() const override { return window_.size(); }
  bool Truncate(uint64_t) override { return false; }
  bool Sync() override { return false; }

 private:
  LogWindow& window_;
  uint64_t at_;
};

// The loader's reads from the window: a record is a few lines, mostly.
constexpr size_t kLoaderReadBytes = 4096;
// Logs kept open at once while records are loaded in the lists' order.
constexpr size_t kOpenLogs = 128;
// What one read of a log takes past a record loaded in the lists' order:
// the records after it in a list were often captured right after it.
constexpr size_t kListReadAhead = 8 * 1024;

}  // namespace

std::vector<RecordRef> AllRecords(const logindex::LogIndex& index) {
  std::vector<RecordRef> out;
  out.reserve(index.article_count() + index.mail_count() + index.topic_count());
  Append(out, RecordKind::kArticle, index.article_count());
  Append(out, RecordKind::kMail, index.mail_count());
  Append(out, RecordKind::kTopic, index.topic_count());
  return out;
}

std::vector<RecordRef> BoardRecords(const logindex::LogIndex& index, size_t board) {
  std::vector<RecordRef> out;
  for (size_t i = 0; i < index.article_count(); ++i) {
    if (index.article(i).board() == board) out.push_back({RecordKind::kArticle, i});
  }
  return out;
}

std::vector<RecordRef> MailRecords(const logindex::LogIndex& index) {
  std::vector<RecordRef> out;
  Append(out, RecordKind::kMail, index.mail_count());
  return out;
}

std::vector<RecordRef> TopicRecords(const logindex::LogIndex& index) {
  std::vector<RecordRef> out;
  Append(out, RecordKind::kTopic, index.topic_count());
  return out;
}

RecordSearch::RecordSearch(const ViewParts& views, const sjis::SearchPattern& pattern,
                           std::vector<RecordRef> records, SearchOrder order)
    : views_(views),
      pattern_(pattern),
      order_(order),
      text_(views.screen.env, views.screen.settings, views.index, views.screen.line) {
  const logindex::LogIndex& index = views_.index;
  if (order_ == SearchOrder::kLists) {
    records_ = std::move(records);
    places_.reserve(records_.size());
    for (const RecordRef& r : records_) places_.push_back(PlaceKey(PlaceOf(index, r)));
    candidate_.assign(records_.size(), true);
    starts_ = RecordStarts(index);
    return;
  }
  std::vector<std::pair<uint64_t, RecordRef>> placed;
  placed.reserve(records.size());
  for (const RecordRef& r : records) placed.emplace_back(PlaceKey(PlaceOf(index, r)), r);
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  records_.reserve(placed.size());
  places_.reserve(placed.size());
  for (const auto& [key, r] : placed) {
    records_.push_back(r);
    places_.push_back(key);
  }
  // A search of every record has every start in hand already.
  if (records_.size() != index.article_count() + index.mail_count() + index.topic_count()) {
    starts_ = RecordStarts(index);
  }
}

RecordSearch::~RecordSearch() = default;

void RecordSearch::CloseLogs() {
  windows_.clear();
  open_windows_ = 0;
  window_ = nullptr;
  window_log_ = SIZE_MAX;
}

void RecordSearch::OpenLog(size_t log, bool keep_open) {
  if (window_log_ < windows_.size() && windows_[window_log_]) {
    if (keep_open) {
      windows_[window_log_]->Forget();
    } else {
      windows_[window_log_].reset();
      --open_windows_;
    }
  }
  window_ = nullptr;
  window_log_ = log;
  if (log >= views_.index.log_files().size()) return;
  if (windows_.size() <= log) windows_.resize(views_.index.log_files().size());
  if (!windows_[log]) {
    // At most kOpenLogs descriptors (a net may have 255 logs): past them,
    // all are closed and each is opened again as it is needed.
    if (open_windows_ >= kOpenLogs) {
      CloseLogs();
      window_log_ = log;
      windows_.resize(views_.index.log_files().size());
    }
    // A log that cannot be opened is left to the loader, which says so as
    // the reader does.
    auto raw = views_.screen.env.Open(views_.screen.settings.logdir + views_.index.log_files()[log].name,
                                      platform::OpenMode::kRead);
    if (!raw) return;
    // Taken once, with the first log, and never written before it is read
    // into.
    if (window_bytes_.empty()) window_bytes_.resize(kWindowBytes);
    windows_[log] = std::make_unique<LogWindow>(std::move(raw), window_bytes_);
    ++open_windows_;
  }
  window_ = windows_[log].get();
  if (!tuned_) {
    tuned_ = true;
    auto sample = window_->Bytes(0, std::min<uint64_t>(window_->size(), kWindowBytes));
    if (sample) pattern_.TuneTo(*sample);
  }
}

std::optional<std::string_view> RecordSearch::RecordBytes(size_t i, size_t ahead) {
  const uint64_t key = places_[i];
  const std::vector<uint64_t>& starts = starts_.empty() ? places_ : starts_;
  auto next = std::upper_bound(starts.begin() + (starts_.empty() ? static_cast<long>(i) : 0), starts.end(), key);
  // The next record's start, when it is in the same log.
  const uint64_t from = key & 0xFFFFFFFF;
  uint64_t to = next != starts.end() && (*next >> 32) == (key >> 32) ? (*next & 0xFFFFFFFF) : window_->size();
  to = std::max(to, from);
  return window_->Bytes(from, to, ahead == 0 ? kWindowBytes : static_cast<size_t>(to - from) + ahead);
}

bool RecordSearch::MayHold(size_t i) {
  if (!window_) return true;
  std::optional<std::string_view> bytes = RecordBytes(i, 0);
  if (!bytes) return true;
  for (size_t w = 0; w < pattern_.word_count(); ++w) {
    if (!pattern_.MayOccur(w, *bytes)) return false;
  }
  return true;
}

void RecordSearch::Load(size_t i) {
  const RecordRef& record = records_[i];
  if (!window_) {
    switch (record.kind) {
      case RecordKind::kArticle:
        text_.LoadArticle(record.number, SummarizeNote(views_.index, record.number));
        return;
      case RecordKind::kMail: text_.LoadMail(record.number); return;
      case RecordKind::kTopic: text_.LoadTopic(record.number); return;
    }
  }
  const uint32_t offset = static_cast<uint32_t>(places_[i] & 0xFFFFFFFF);
  RecordText::Reopen from_window = [&] {
    File file = File::OverRaw(std::make_unique<WindowFile>(*window_, offset), false, kLoaderReadBytes);
    // As the readers open it: a 1Ah byte ends the log only as its last.
    file.ReadAsLog();
    file.Seek(offset);
    return file;
  };
  switch (record.kind) {
    case RecordKind::kArticle:
      text_.LoadArticle(record.number, SummarizeNote(views_.index, record.number), from_window);
      return;
    case RecordKind::kMail: text_.LoadMail(record.number, from_window); return;
    case RecordKind::kTopic: text_.LoadTopic(record.number, from_window); return;
  }
}

std::string RecordSearch::CapturedText(int line) const {
  return std::string(CapturedLine(text_.buffer(), searchable_, line).text());
}

bool RecordSearch::Search(size_t i, SearchHit& hit) {
  const RecordRef& record = records_[i];
  Load(i);
  searchable_ = SearchableLines(text_.buffer());
  const std::vector<bool>& searchable = searchable_;
  sjis::WordsFound found(pattern_);
  hit.lines.clear();
  // Each captured line whole: a match the 80-column cut splits is found.
  for (int i = 0; i < text_.line_count(); ++i) {
    if (!searchable[static_cast<size_t>(i)]) continue;
    if (!text_.buffer().Continues(i + 1)) {
      if (found.Add(text_.line(i))) hit.lines.push_back(i);
      continue;
    }
    const CapturedLine captured(text_.buffer(), searchable, i);
    if (found.Add(captured.text())) hit.lines.push_back(i);
    i = captured.end() - 1;
  }
  if (!found.All()) return false;
  hit.record = record;
  hit.first_line = CapturedText(hit.lines.front());
  return true;
}

void RecordSearch::Prefilter() {
  prefiltered_ = true;
  std::vector<size_t> by_place(records_.size());
  for (size_t i = 0; i < by_place.size(); ++i) by_place[i] = i;
  std::stable_sort(by_place.begin(), by_place.end(),
                   [&](size_t a, size_t b) { return places_[a] < places_[b]; });
  for (size_t i : by_place) {
    size_t log = static_cast<size_t>(places_[i] >> 32);
    if (log != window_log_) OpenLog(log);
    candidate_[i] = MayHold(i);
  }
  CloseLogs();
}

bool RecordSearch::Next(SearchHit& hit, size_t budget) {
  if (pattern_.empty()) {
    next_ = records_.size();
    return false;
  }
  if (order_ == SearchOrder::kLists) {
    if (!prefiltered_) Prefilter();
    for (size_t searched = 0; next_ < records_.size() && searched < budget; ++searched) {
      const size_t i = next_++;
      if (!candidate_[i]) continue;
      // The records are loaded in the lists' order, each read from its log
      // on its own (its bytes and a little more, what its loader reads past
      // its end): one record's bytes held at a time.
      const size_t log = static_cast<size_t>(places_[i] >> 32);
      if (log != window_log_) OpenLog(log, true);
      if (window_) RecordBytes(i, kListReadAhead);
      if (Search(i, hit)) return true;
    }
    return false;
  }
  for (size_t searched = 0; next_ < records_.size() && searched < budget; ++searched) {
    const size_t i = next_++;
    size_t log = static_cast<size_t>(places_[i] >> 32);
    if (log != window_log_) OpenLog(log);
    if (MayHold(i) && Search(i, hit)) return true;
  }
  return false;
}

bool ListOrder(const RecordRef& a, const RecordRef& b) {
  return a.kind != b.kind ? a.kind < b.kind : a.number < b.number;
}

}  // namespace tavi
