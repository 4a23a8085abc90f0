// The commands the mail reader and the topic reader share: the text shown
// in the Pager, the moves to another mail or topic (returned to the
// reading loop), the jump, the list, save, quote, decode, the profile
// request for the sender or author, and the commands that write, which
// come with the writers.
#ifndef TAVI_VIEWS_MAIL_TOPIC_READER_VIEW_H_
#define TAVI_VIEWS_MAIL_TOPIC_READER_VIEW_H_

#include "config/command.h"
#include "views/record_kind.h"
#include "views/view_parts.h"

namespace tavi {

Command MailTopicReader(ViewParts& parts, const RecordViews& kind);

// `send`: a mail to the sender or author, starting with the current record
// quoted and the signature; the record is loaded again afterwards.
void ReplyByMail(ViewParts& parts, const RecordViews& kind);

}  // namespace tavi

#endif  // TAVI_VIEWS_MAIL_TOPIC_READER_VIEW_H_
