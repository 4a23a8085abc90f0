// The commands the mail reader and the topic reader share: the text shown
// in the Pager, the moves to another mail or topic (returned to the
// reading loop), the jump, the list, save, quote, decode, the profile
// request for the sender or author, and the commands that write, which
// come with the writers.
#ifndef TAVI_VIEWS_MAIL_TOPIC_READER_VIEW_H_
#define TAVI_VIEWS_MAIL_TOPIC_READER_VIEW_H_

#include <cstddef>
#include <functional>
#include <string>

#include "config/command.h"
#include "views/mail_topic_copy.h"
#include "views/view_parts.h"

namespace tavi {

// What the two readers differ in.
struct MailTopicReaderKind {
  long& current;  // the current mail or topic
  size_t count;
  std::function<bool(size_t record)> is_new;
  // Loads the current record into the pager's buffer.
  std::function<void()> load;
  // Moves the current record to the one a typed number names, if any.
  std::function<void(long number)> jump;
  // The list of the records (`index`).
  std::function<Command()> list;
  // The current record's text as a copy writes it.
  std::function<std::string(const ArticleCopy& copy)> text;
  // `write`: a reply to a mail, a new topic to the topics; the current
  // record is loaded again afterwards.
  std::function<void()> write;
};

Command MailTopicReader(ViewParts& parts, const MailTopicReaderKind& kind);

// `send`: a mail to the sender or author, starting with the current record
// quoted and the signature; the record is loaded again afterwards.
void ReplyByMail(ViewParts& parts, const MailTopicReaderKind& kind);

}  // namespace tavi

#endif  // TAVI_VIEWS_MAIL_TOPIC_READER_VIEW_H_
