/*
 * Walks the index forward to a note's last article, which relies on the articles of one note
 * standing next to each other.
 */
#include "record/note_summary.h"

namespace tavi {

NoteSummary SummarizeNote(const logindex::LogIndex& index, size_t article) {
  const size_t count = index.article_count();
  if (article >= count) return {};
  const logindex::ArticleRecord& first = index.article(article);
  size_t last = article;
  while (last + 1 < count && index.article(last + 1).board() == first.board() &&
         index.article(last + 1).note() == first.note()) {
    ++last;
  }
  const logindex::ArticleRecord& end = index.article(last);
  // The highest number, not a tally: responses 0, 2 and 5 give 5.
  return {end.response(), static_cast<uint16_t>(end.flags() & logindex::ArticleRecord::kStatusMask)};
}

}  // namespace tavi
