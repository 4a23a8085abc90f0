#include "views/record_search.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/file_services.h"
#include "pager/searchable_lines.h"
#include "views/note_summary.h"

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

// Where each record of a log starts, every kind together, in order: a
// record's bytes end where the next one starts.
std::vector<std::vector<uint32_t>> RecordStarts(const logindex::LogIndex& index) {
  std::vector<std::vector<uint32_t>> starts(index.log_files().size());
  auto add = [&](uint8_t log, uint32_t offset) {
    if (log < starts.size()) starts[log].push_back(offset);
  };
  for (size_t i = 0; i < index.article_count(); ++i) add(index.article(i).log_file(), index.article(i).offset());
  for (size_t i = 0; i < index.mail_count(); ++i) add(index.mail(i).log_file(), index.mail(i).offset());
  for (size_t i = 0; i < index.topic_count(); ++i) add(index.topic(i).log_file(), index.topic(i).offset());
  for (auto& s : starts) std::sort(s.begin(), s.end());
  return starts;
}

// A log read front to back through one window of kWindowBytes.
class LogWindow {
 public:
  explicit LogWindow(File file) : file_(std::move(file)) { bytes_.resize(kWindowBytes); }

  // The bytes [from, to) of the log, fewer where the log ends first;
  // nullopt when they do not fit in the window.
  std::optional<std::string_view> Bytes(uint64_t from, uint64_t to) {
    if (to - from > kWindowBytes) return std::nullopt;
    if (from < start_ || to > start_ + held_) {
      if (from >= start_ && from < start_ + held_) {
        size_t keep = static_cast<size_t>(start_ + held_ - from);
        std::memmove(bytes_.data(), bytes_.data() + (from - start_), keep);
        held_ = keep;
      } else {
        file_.Seek(from);
        held_ = 0;
      }
      start_ = from;
      held_ += file_.Read(bytes_.data() + held_, bytes_.size() - held_);
    }
    size_t begin = static_cast<size_t>(from - start_);
    size_t end = std::min(static_cast<size_t>(to - start_), held_);
    if (end < begin) end = begin;
    return std::string_view(bytes_.data() + begin, end - begin);
  }

 private:
  File file_;
  std::string bytes_;
  uint64_t start_ = 0;
  size_t held_ = 0;
};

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
                           std::vector<RecordRef> records)
    : views_(views), pattern_(pattern), records_(std::move(records)),
      candidate_(records_.size(), true), text_(views) {}

void RecordSearch::Prefilter() {
  prefiltered_ = true;
  const logindex::LogIndex& index = views_.index;
  std::vector<std::vector<size_t>> members(index.log_files().size());
  for (size_t i = 0; i < records_.size(); ++i) {
    uint8_t log = PlaceOf(index, records_[i]).log;
    if (log < members.size()) members[log].push_back(i);
  }
  std::vector<std::vector<uint32_t>> starts = RecordStarts(index);
  const Settings& settings = views_.screen.settings;
  for (size_t log = 0; log < members.size(); ++log) {
    if (members[log].empty()) continue;
    // A log that cannot be read is left to the loader, which says so as
    // the reader does.
    std::optional<File> file =
        File::TryOpen(views_.screen.env, settings.logdir + index.log_files()[log].name, "rb");
    if (!file) continue;
    const uint64_t size = file->Size();
    LogWindow window(std::move(*file));
    std::vector<size_t>& in_log = members[log];
    std::sort(in_log.begin(), in_log.end(), [&](size_t a, size_t b) {
      return PlaceOf(index, records_[a]).offset < PlaceOf(index, records_[b]).offset;
    });
    const std::vector<uint32_t>& log_starts = starts[log];
    for (size_t i : in_log) {
      uint32_t from = PlaceOf(index, records_[i]).offset;
      auto next = std::upper_bound(log_starts.begin(), log_starts.end(), from);
      uint64_t to = next == log_starts.end() ? size : *next;
      if (to < from) to = from;
      std::optional<std::string_view> bytes = window.Bytes(from, to);
      if (!bytes) continue;
      bool all = true;
      for (size_t w = 0; all && w < pattern_.word_count(); ++w) all = pattern_.MayOccur(w, *bytes);
      candidate_[i] = all;
    }
  }
}

bool RecordSearch::Search(const RecordRef& record, SearchHit& hit) {
  switch (record.kind) {
    case RecordKind::kArticle:
      text_.LoadArticle(record.number, SummarizeNote(views_.index, record.number));
      break;
    case RecordKind::kMail: text_.LoadMail(record.number); break;
    case RecordKind::kTopic: text_.LoadTopic(record.number); break;
  }
  std::vector<bool> searchable = SearchableLines(text_.buffer());
  sjis::WordsFound found(pattern_);
  hit.lines.clear();
  for (int i = 0; i < text_.line_count(); ++i) {
    if (searchable[static_cast<size_t>(i)] && found.Add(text_.line(i))) hit.lines.push_back(i);
  }
  if (!found.All()) return false;
  hit.record = record;
  hit.first_line = std::string(text_.line(hit.lines.front()));
  return true;
}

bool RecordSearch::Next(SearchHit& hit, size_t budget) {
  if (pattern_.empty()) {
    next_ = records_.size();
    return false;
  }
  if (!prefiltered_) Prefilter();
  for (size_t searched = 0; next_ < records_.size() && searched < budget; ++searched) {
    size_t i = next_++;
    if (candidate_[i] && Search(records_[i], hit)) return true;
  }
  return false;
}

}  // namespace tavi
