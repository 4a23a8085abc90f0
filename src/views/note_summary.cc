/*
 * Sums up a note from its last article, found by walking forward while board and note stay the
 * same.
 */
#include "views/note_list.h"

namespace tavi {

NoteSummary SummarizeNote(const logindex::LogIndex& index, size_t article) {
  NoteSummary summary;
  size_t count = index.article_count();
  if (article >= count) return summary;
  const logindex::ArticleRecord& first = index.article(article);
  size_t last = article;
  while (last + 1 < count && index.article(last + 1).board() == first.board() &&
         index.article(last + 1).note() == first.note()) {
    ++last;
  }
  // The last response's number, not a count: responses 3 and 12 give 12.
  summary.response_count = index.article(last).response();
  summary.status = index.article(last).flags() & 0xF000;
  return summary;
}

}  // namespace tavi
