#include "views/topic_reader.h"

#include "pad/topic_writer.h"
#include "views/mail_topic_list_view.h"
#include "views/mail_topic_reader_view.h"
#include "views/topic_list.h"

namespace tavi {

Command TopicReader(ViewParts& parts) { return MailTopicReader(parts, TopicViews(parts)); }

}  // namespace tavi
