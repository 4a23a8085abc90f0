// The reading loops the main menu opens: a board, the mails, the topics, and
// the continuous reading from topics through mails into the boards. They
// run the lists and readers of the reading views in turn and release the
// list storage when they stop.
#ifndef TAVI_STARTUP_READING_LOOPS_H_
#define TAVI_STARTUP_READING_LOOPS_H_

#include "config/command.h"
#include "startup/app.h"

namespace tavi {

// The note list of the board, and the reader for the note picked (back to
// the list on that note) or onward through the board.
void BoardVisit(App& app, int board);
// The mail list (or topic list), starting at the first new mail (topic),
// and the reader for the one picked (back to the list at it) or onward.
void MailVisit(App& app);
void TopicVisit(App& app);
// Reads on without lists, topics, then mails, then the boards' articles,
// from the selected item's phase: `forward` from the start of it, `L` and
// `new_f` from its first new record; running past the end of a kind goes
// on at the start of the next, running back before its start goes on at
// the end of the one before. `selection` is the main menu's; leaving the
// reading in a board selects that board.
void ContinuousReading(App& app, Command command, int& selection);

}  // namespace tavi

#endif  // TAVI_STARTUP_READING_LOOPS_H_
