// The reading loops the main menu opens: a board, the mails, the topics, and
// the continuous reading from topics through mails into the boards. The
// lists and readers they run are the reading views; until those are built a
// visit ends at once and the menu is drawn again.
#ifndef TAVI_STARTUP_READING_LOOPS_H_
#define TAVI_STARTUP_READING_LOOPS_H_

#include "config/command.h"
#include "startup/app.h"

namespace tavi {

void BoardVisit(App& app, int board);
void MailVisit(App& app);
void TopicVisit(App& app);
// `selection` is the main menu's; the reading may move it.
void ContinuousReading(App& app, Command command, int& selection);

}  // namespace tavi

#endif  // TAVI_STARTUP_READING_LOOPS_H_
