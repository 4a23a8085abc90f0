/*
 * Lays out a row for each topic first, then reads the texts from the logs at the offsets the index
 * holds; showing the list is left to the code shared with mails.
 */
#include "views/topic_list.h"

#include <string>

#include "pad/topic_writer.h"
#include "record/mail_topic_log.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "views/mail_topic_list_view.h"
#include "views/mail_topic_rows.h"

namespace tavi {

void BuildTopicList(const ListBuilding& building, ListStorage& list, const FirstPage* first) {
  InvalidateList(list);
  const logindex::LogIndex& index = building.index;
  TakeRows(building, list, index.topic_count(), kTooManyTopics);
  // Rows stand empty in table order first, so the first page can be filled early without changing
  // their places.
  for (size_t i = 0; i < index.topic_count(); ++i) AddRow(list, i, "");
  RowLogs logs(building);
  FillRows(list, first, [&](size_t i) {
    const logindex::TopicRecord& record = index.topic(i);
    File& log = logs.At(record.log_file(), record.offset());
    std::string subject = ReadLineStartingWith(log, building.line, kTopicSubjectTag);
    std::string author = ReadLineStartingWith(log, building.line, kTopicAuthorTag);
    return TopicRowText(record.number(), author, subject);
  });
  // Set last, so a build broken off midway is not marked as a topic list.
  list.kind = ListKind::kTopics;
}

Command TopicList(ViewParts& parts) { return MailTopicList(parts, TopicViews(parts)); }

}  // namespace tavi
