// The reading loops the main menu opens: a board, the mails, the topics, and
// the continuous reading from topics through mails into the boards. They
// run the lists and readers of the reading views in turn and release the
// list storage when they stop. The mail and topic views are still to come:
// their visits say so, and the continuous reading passes over them.
#ifndef TAVI_STARTUP_READING_LOOPS_H_
#define TAVI_STARTUP_READING_LOOPS_H_

#include "config/command.h"
#include "startup/app.h"

namespace tavi {

// The note list of the board, and the reader for the note picked (back to
// the list on that note) or onward through the board.
void BoardVisit(App& app, int board);
void MailVisit(App& app);
void TopicVisit(App& app);
// Reads on without lists from the selected item's phase: `forward` from the
// start of it, `L` and `new_f` from its first new article. `selection` is
// the main menu's; leaving the reading in a board selects that board.
void ContinuousReading(App& app, Command command, int& selection);

}  // namespace tavi

#endif  // TAVI_STARTUP_READING_LOOPS_H_
