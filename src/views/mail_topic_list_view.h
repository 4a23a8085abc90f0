// The screen and commands the mail list and the topic list share: the
// list built unless the storage holds it, the cursor placed on the current
// record, moving, picking a record to read, jumping by number, help and
// the common commands. A row stands for the record of its index.
#ifndef TAVI_VIEWS_MAIL_TOPIC_LIST_VIEW_H_
#define TAVI_VIEWS_MAIL_TOPIC_LIST_VIEW_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/command.h"
#include "views/list_building.h"
#include "views/view_parts.h"

namespace tavi {

// What the two lists differ in.
struct MailTopicListKind {
  ListKind kind;
  std::string title;
  std::string_view header;
  long& current;  // the current mail or topic
  size_t count;
  std::function<bool(size_t record)> is_new;
  std::function<void(const ListBuilding&, ListStorage&)> build;
  // The record a typed number names, if any.
  std::function<std::optional<size_t>(long number)> find;
  // The `write` command; true when the list is to be drawn again.
  std::function<bool()> write;
};

Command MailTopicList(ViewParts& parts, const MailTopicListKind& kind);

}  // namespace tavi

#endif  // TAVI_VIEWS_MAIL_TOPIC_LIST_VIEW_H_
