#include "startup/reading_loops.h"

namespace tavi {

void BoardVisit(App&, int) {}
void MailVisit(App&) {}
void TopicVisit(App&) {}
void ContinuousReading(App&, Command, int&) {}

}  // namespace tavi
