// The note list of a board and the response list of a note: one row per
// note (number, response count, opener, title) or per captured article
// (response number, author, subject), read back from the logs when the list
// is built, with a cursor to pick what to read.
#ifndef TAVI_VIEWS_NOTE_LIST_H_
#define TAVI_VIEWS_NOTE_LIST_H_

#include <cstddef>

#include "config/command.h"
#include "logindex/log_index.h"
#include "record/reading_state.h"
#include "views/view_parts.h"

namespace tavi {

// Each returns the command that ended the view; they may move the current
// article.
Command NoteList(ViewParts& parts, int board);
Command ResponseList(ViewParts& parts, int board, int note);

}  // namespace tavi

#endif  // TAVI_VIEWS_NOTE_LIST_H_
