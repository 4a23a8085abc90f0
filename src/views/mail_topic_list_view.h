// The screen and commands the mail list and the topic list share: the
// list built unless the storage holds it, the cursor placed on the current
// record, moving, picking a record to read, jumping by number, help and
// the common commands. A row stands for the record of its index.
#ifndef TAVI_VIEWS_MAIL_TOPIC_LIST_VIEW_H_
#define TAVI_VIEWS_MAIL_TOPIC_LIST_VIEW_H_

#include "config/command.h"
#include "views/record_kind.h"
#include "views/view_parts.h"

namespace tavi {

Command MailTopicList(ViewParts& parts, const RecordViews& kind);

}  // namespace tavi

#endif  // TAVI_VIEWS_MAIL_TOPIC_LIST_VIEW_H_
