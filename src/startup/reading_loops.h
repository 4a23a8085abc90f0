// The reading loops the main menu opens: a board, the mails, the topics, and
// the continuous reading from topics through mails into the boards. They
// run the lists and readers of the reading views in turn and release the
// list storage when they stop.
#ifndef TAVI_STARTUP_READING_LOOPS_H_
#define TAVI_STARTUP_READING_LOOPS_H_

#include <optional>

#include "config/command.h"
#include "views/view_parts.h"

namespace tavi {

// Where a continuous reading stands: in the topics, in the mails, or in the
// articles from a board on (`board` -1: from the first).
enum class ReadingPhase { kTopics, kMails, kArticles };
struct ReadingPlace {
  ReadingPhase phase = ReadingPhase::kTopics;
  int board = -1;
};

// Each loop runs the reading views over `views` and releases the list
// storage when it stops.
// The note list of the board, and the reader for the note picked (back to
// the list on that note) or onward through the board.
void BoardVisit(ViewParts& views, int board);
// The mail list (or topic list), starting at the first new mail (topic),
// and the reader for the one picked (back to the list at it) or onward.
void MailVisit(ViewParts& views);
void TopicVisit(ViewParts& views);
// Reads on without lists, topics, then mails, then the boards' articles,
// from `from`: `forward` from the start of it, `L` and `new_f` from its
// first new record; running past the end of a kind goes on at the start of
// the next, running back before its start goes on at the end of the one
// before. Returns where the reading went last (the phase it went on into;
// the board of the article it was left on), or nothing when it ended in the
// phase it began in.
std::optional<ReadingPlace> ContinuousReading(ViewParts& views, Command command, ReadingPlace from);

}  // namespace tavi

#endif  // TAVI_STARTUP_READING_LOOPS_H_
