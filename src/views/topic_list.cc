#include "views/topic_list.h"

#include <string>

#include "views/list_row_block.h"
#include "views/mail_topic_log.h"
#include "views/mail_topic_rows.h"

namespace tavi {

void BuildTopicList(ViewParts& parts) {
  const logindex::LogIndex& index = parts.index;
  BuildRecordRows(parts.list, index.topic_count(), kTooManyTopics, [&](size_t i) {
    File log = OpenTopicLog(parts.screen.env, parts.screen.settings, index, i, "rt");
    std::string subject = ReadLineStartingWith(log, parts.screen.line, kTopicSubjectTag);
    std::string author = ReadLineStartingWith(log, parts.screen.line, kTopicAuthorTag);
    return TopicRowText(index.topic(i).number(), author, subject);
  });
}

}  // namespace tavi
