// One description per kind of record a net holds (articles, mails,
// topics): what the lists, the readers, the reading loops and the search
// ask of a kind, in one place. A new kind of record is one more function
// here.
#ifndef TAVI_VIEWS_RECORD_KIND_H_
#define TAVI_VIEWS_RECORD_KIND_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/command.h"
#include "views/article_copy.h"
#include "views/list_building.h"
#include "views/record_search.h"
#include "views/view_parts.h"

namespace tavi {

struct RecordViews {
  RecordKind kind;
  // The kind's name where a record is listed among others ("メール",
  // "トピック"; an article is named by its board) and the title of its list.
  std::string name;
  long& current;  // the current article, mail or topic
  size_t count;
  std::function<bool(size_t record)> is_new;
  // Shows the current record and acts on it; returns when the user moves
  // to another one (current set) or leaves.
  Command (*reader)(ViewParts&);

  // The mail and topic lists (articles have their note and response lists).
  ListKind list_kind = ListKind::kNone;
  std::string_view list_header = {};
  Command (*list)(ViewParts&) = nullptr;
  std::function<void(const ListBuilding&, ListStorage&, const FirstPage*)> build = {};
  // The record a number typed in the list names, if any.
  std::function<std::optional<size_t>(long number)> list_find = {};
  // `write` in the list; true when the list is to be drawn again.
  std::function<bool()> list_write = {};

  // The mail and topic readers.
  // Loads the current record into the pager's buffer.
  std::function<void()> load = {};
  // Moves the current record to the one a number typed in the reader
  // names, if any.
  std::function<void(long number)> reader_jump = {};
  // The current record's text as a copy writes it.
  std::function<std::string(const ArticleCopy& copy)> text = {};
  // `write` in the reader: a reply to a mail, a new topic to the topics;
  // the current record is loaded again afterwards.
  std::function<void(const RecordViews& self)> reader_write = {};

  bool Valid() const { return current >= 0 && static_cast<size_t>(current) < count; }
};

RecordViews ArticleViews(ViewParts& parts);
RecordViews MailViews(ViewParts& parts);
RecordViews TopicViews(ViewParts& parts);

}  // namespace tavi

#endif  // TAVI_VIEWS_RECORD_KIND_H_
