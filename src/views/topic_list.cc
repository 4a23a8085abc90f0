#include "views/topic_list.h"

#include <string>

#include "screen/keyboard.h"
#include "screen/popups.h"
#include "pad/topic_writer.h"
#include "views/mail_topic_list_view.h"
#include "views/mail_topic_log.h"
#include "views/mail_topic_rows.h"

namespace tavi {

void BuildTopicList(const ListBuilding& building, ListStorage& list) {
  InvalidateList(list);
  const logindex::LogIndex& index = building.index;
  TakeRows(building, list, index.topic_count(), kTooManyTopics);
  for (size_t i = 0; i < index.topic_count(); ++i) {
    File log = OpenTopicLog(building.env, building.settings, index, i, "rt");
    std::string subject = ReadLineStartingWith(log, building.line, kTopicSubjectTag);
    std::string author = ReadLineStartingWith(log, building.line, kTopicAuthorTag);
    AddRow(list, i, TopicRowText(index.topic(i).number(), author, subject));
  }
  list.kind = ListKind::kTopics;
}

Command TopicList(ViewParts& parts) {
  const logindex::LogIndex& index = parts.index;
  const Settings& settings = parts.screen.settings;
  MailTopicListKind kind{
      .kind = ListKind::kTopics,
      .title = "トピック",
      .header = kTopicListHeader,
      .current = parts.reading.current_topic,
      .count = index.topic_count(),
      .is_new = [&](size_t topic) { return IsNewTopic(index, topic, settings); },
      .build = BuildTopicList,
      // The first topic of the number the host gave it.
      .find = [&](long number) -> std::optional<size_t> {
        for (size_t i = 0; i < index.topic_count(); ++i) {
          if (index.topic(i).number() == number) return i;
        }
        return std::nullopt;
      },
      .write = [&] {
        if (!TopicsWritable(*settings.dialect)) return false;
        TopicWriter(parts.writers);
        return true;
      },
  };
  return MailTopicList(parts, kind);
}

}  // namespace tavi
