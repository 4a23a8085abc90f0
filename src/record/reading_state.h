// The reading positions the reading loops and the views share: the current
// and the furthest article, the current mail and topic, the summary of the
// note holding the current article and the author of the article shown last.
#ifndef TAVI_RECORD_READING_STATE_H_
#define TAVI_RECORD_READING_STATE_H_

#include <cstdint>

#include "record/author_line.h"

namespace tavi {

// Response count (the highest captured response number of the note) and
// note status (bits 12-15 of the flag word of its last article).
struct NoteSummary {
  uint16_t response_count = 0;
  uint16_t status = 0;
};

struct ReadingState {
  // Indexes into the record tables; a position below 0 or at or past the
  // count means the reading has left the range.
  long current_article = 0;
  long furthest_article = 0;
  long current_mail = 0;
  long current_topic = 0;
  NoteSummary note;  // of the note holding the current article
  Author author;     // of the article shown last
};

}  // namespace tavi

#endif  // TAVI_RECORD_READING_STATE_H_
