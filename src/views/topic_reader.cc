/*
 * Runs the reader shared with mails, given the topics' own views.
 */
#include "views/topic_reader.h"

#include "views/mail_topic_reader_view.h"

namespace tavi {

Command TopicReader(ViewParts& parts) { return MailTopicReader(parts, TopicViews(parts)); }

}  // namespace tavi
