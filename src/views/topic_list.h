// The topic list: one row per topic of the net (the host's topic number,
// author, subject), read back from the logs when the list is built, with a
// cursor to pick the topic to read.
#ifndef TAVI_VIEWS_TOPIC_LIST_H_
#define TAVI_VIEWS_TOPIC_LIST_H_

#include "config/command.h"
#include "views/list_building.h"
#include "views/view_parts.h"

namespace tavi {

inline constexpr std::string_view kTooManyTopics = "トピックが多すぎます";

// Forgets the stored list and builds one row per topic, in table order, as
// many as there are (see TakeRows). A log that ends before a topic's
// subject or author line ends the program with
// "ログが不正な手段で書き換えられています". With `first`, the rows of the
// first page are read first and shown (see FirstPage).
void BuildTopicList(const ListBuilding& building, ListStorage& list,
                    const FirstPage* first = nullptr);

// Shows the list (built first unless the storage holds it) and returns the
// command that ended it; may move the current topic.
Command TopicList(ViewParts& parts);

}  // namespace tavi

#endif  // TAVI_VIEWS_TOPIC_LIST_H_
