/*
 * Computes the article a command leads to from the index alone, changing nothing. A note is a run
 * of neighbouring articles with the same board and note number, so its edges are found by stepping
 * until that pair changes. MovedArticle first settles the commands that work from any position,
 * then those that need a current article.
 */
#include "views/article_moves.h"

namespace tavi {
namespace {

bool SameNote(const logindex::LogIndex& index, long a, long b) {
  const logindex::ArticleRecord& x = index.article(static_cast<size_t>(a));
  const logindex::ArticleRecord& y = index.article(static_cast<size_t>(b));
  return x.board() == y.board() && x.note() == y.note();
}

bool IsNew(const logindex::LogIndex& index, long a) { return index.IsNew(static_cast<size_t>(a)); }

// The first article of the next note that is new, or else the first of the
// last note; the article itself when no note follows.
long NextNewNote(const logindex::LogIndex& index, long current) {
  long count = static_cast<long>(index.article_count());
  long result = current;
  for (long j = current + 1; j < count; ++j) {
    if (SameNote(index, j - 1, j)) continue;
    // Kept even when not new, so that running out of articles leaves the last note's first one.
    result = j;
    // Only the note's first article is tested: a new response behind an old base note does not
    // stop the search.
    if (IsNew(index, j)) break;
  }
  return result;
}

}  // namespace

long FirstOfNote(const logindex::LogIndex& index, long article) {
  while (article > 0 && SameNote(index, article - 1, article)) --article;
  return article;
}

long LastOfNote(const logindex::LogIndex& index, long article) {
  long count = static_cast<long>(index.article_count());
  while (article + 1 < count && SameNote(index, article + 1, article)) ++article;
  return article;
}

long MovedArticle(const logindex::LogIndex& index, long current, long furthest, Command command) {
  long count = static_cast<long>(index.article_count());
  bool on_article = current >= 0 && current < count;
  switch (command) {
    case Command::backward: return current - 1;
    case Command::enter:
    case Command::forward: return current + 1;
    case Command::continue_: return furthest;
    // Steps before testing, so a current article that is itself new is not returned again.
    case Command::new_f:
      do ++current;
      while (current < count && !IsNew(index, current));
      return current;
    case Command::new_b:
      do --current;
      while (current >= 0 && !IsNew(index, current));
      return current;
    default: break;
  }
  // The commands below read the current article's record, which a position of -1 or the article
  // count does not have.
  if (!on_article) return current;
  switch (command) {
    case Command::basenote: return FirstOfNote(index, current);
    case Command::finalres: return LastOfNote(index, current);
    case Command::plus: return LastOfNote(index, current) + 1;
    case Command::minus: {
      long first = FirstOfNote(index, current);
      // first - 1 is the last article of the note before; in the first note the result stays 0
      // instead of leaving the table.
      return first == 0 ? 0 : FirstOfNote(index, first - 1);
    }
    case Command::L: return NextNewNote(index, current);
    default: return current;
  }
}

}  // namespace tavi
