/*
 * Runs the shared mail and topic reader with the mail views.
 */
#include "views/mail_reader.h"

#include "views/mail_topic_reader_view.h"

namespace tavi {

Command MailReader(ViewParts& parts) { return MailTopicReader(parts, MailViews(parts)); }

}  // namespace tavi
