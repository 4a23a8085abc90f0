// The topic list: one row per topic of the net (the host's topic number,
// author, subject), read back from the logs when the list is built, with a
// cursor to pick the topic to read.
#ifndef TAVI_VIEWS_TOPIC_LIST_H_
#define TAVI_VIEWS_TOPIC_LIST_H_

#include "config/command.h"
#include "views/view_parts.h"

namespace tavi {

inline constexpr std::string_view kTooManyTopics = "トピックが多すぎます";

// Fills the emptied list storage with one row per topic, in table order;
// kTooManyTopics only when the memory for the rows cannot be had. A log
// that ends before a topic's subject or author line ends the program with
// "ログが不正な手段で書き換えられています".
void BuildTopicList(ViewParts& parts);

// Shows the list (built first unless the storage holds it) and returns the
// command that ended it; may move the current topic.
Command TopicList(ViewParts& parts);

}  // namespace tavi

#endif  // TAVI_VIEWS_TOPIC_LIST_H_
