// Where the reader's moving commands take the current article: by article,
// by note, to the next or previous new article, to the next new note, back
// to the furthest article read. The result may leave the table (-1 or the
// article count), which ends the reading.
#ifndef TAVI_VIEWS_ARTICLE_MOVES_H_
#define TAVI_VIEWS_ARTICLE_MOVES_H_

#include "config/command.h"
#include "logindex/log_index.h"

namespace tavi {

// The current article after `command`; unchanged for a command that does
// not move.
long MovedArticle(const logindex::LogIndex& index, long current, long furthest, Command command);

// The first and the last article of the note holding `article`.
long FirstOfNote(const logindex::LogIndex& index, long article);
long LastOfNote(const logindex::LogIndex& index, long article);

}  // namespace tavi

#endif  // TAVI_VIEWS_ARTICLE_MOVES_H_
