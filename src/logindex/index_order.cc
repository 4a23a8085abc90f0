#include "logindex/index_order.h"

#include <algorithm>
#include <array>

namespace tavi::logindex {
namespace {

template <typename T, typename Less>
void SortRecords(T* first, size_t count, Less less) {
  size_t sorted = 1;
  while (sorted < count && !less(first[sorted], first[sorted - 1])) ++sorted;
  if (sorted >= count) return;
  std::stable_sort(first + sorted, first + count, less);
  std::inplace_merge(first, first + sorted, first + count, less);
}

int Compare(uint32_t a, uint32_t b) { return a < b ? -1 : a > b ? 1 : 0; }
int CompareSigned(uint32_t a, uint32_t b) {
  auto x = static_cast<int32_t>(a), y = static_cast<int32_t>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace

void SortIndex(LogIndex& index, ProgressMarks& progress) {
  std::array<uint32_t, 256> stamp{};
  for (size_t k = 0; k < index.log_files().size(); ++k) stamp[k] = index.log_files()[k].stamp;

  auto article_less = [&](const ArticleRecord& a, const ArticleRecord& b) {
    int c = Compare(a.board(), b.board());
    if (c == 0) c = Compare(a.note(), b.note());
    if (c == 0) c = Compare(a.response(), b.response());
    if (c != 0) return c < 0;
    progress.Draw();
    c = -Compare(stamp[a.log_file()], stamp[b.log_file()]);  // later log first
    if (c == 0) c = -CompareSigned(a.offset(), b.offset());  // captured last first
    return c < 0;
  };
  auto dated_less = [&](const MailRecord& a, const MailRecord& b) {
    int c = Compare(a.date(), b.date());
    if (c != 0) return c < 0;
    progress.Draw();
    c = Compare(stamp[a.log_file()], stamp[b.log_file()]);
    if (c == 0) c = CompareSigned(a.offset(), b.offset());
    return c < 0;
  };
  SortRecords(index.articles(), index.article_count(), article_less);
  SortRecords(index.mails(), index.mail_count(), dated_less);
  SortRecords(index.topics(), index.topic_count(),
              [&](const TopicRecord& a, const TopicRecord& b) { return dated_less(a, b); });
}

void RemoveDuplicateArticles(LogIndex& index) {
  size_t count = index.article_count();
  if (count < 2) return;
  ArticleRecord* r = index.articles();
  size_t kept = 1;
  for (size_t i = 1; i < count; ++i) {
    const ArticleRecord& last = r[kept - 1];
    if (r[i].board() == last.board() && r[i].note() == last.note() &&
        r[i].response() == last.response()) {
      continue;
    }
    if (kept != i) r[kept] = r[i];
    ++kept;
  }
  index.SetCounts(kept, index.mail_count(), index.topic_count());
}

}  // namespace tavi::logindex
