/*
 * Fills in a RecordViews for articles, mails or topics, so that callers can work on any of the
 * three kinds through the same fields. Each function binds `current` to that kind's position in
 * `parts.reading`, and its lambdas refer to the index, settings and parts instead of copying them.
 * A RecordViews must therefore not outlive the ViewParts it was built from. A jump made through
 * one shows at once in the shared reading state.
 */
#include "views/record_kind.h"

#include "pad/topic_writer.h"
#include "record/mail_topic_log.h"
#include "views/mail_list.h"
#include "views/mail_reader.h"
#include "views/mail_topic_copy.h"
#include "views/mail_topic_reader_view.h"
#include "views/mail_topic_rows.h"
#include "views/note_reader.h"
#include "views/topic_list.h"
#include "views/topic_reader.h"

namespace tavi {

// The list and reader hooks keep their defaults here: `list` is null and the std::function members
// are empty, and calling an empty one throws std::bad_function_call. Check the kind or the hook
// before using it.
RecordViews ArticleViews(ViewParts& parts) {
  const logindex::LogIndex& index = parts.index;
  return RecordViews{
      .kind = RecordKind::kArticle,
      .name = "",
      .current = parts.reading.current_article,
      .count = index.article_count(),
      .is_new = [&index](size_t article) { return index.IsNew(article); },
      .reader = NoteReader,
  };
}

RecordViews MailViews(ViewParts& parts) {
  const logindex::LogIndex& index = parts.index;
  const Settings& settings = parts.screen.settings;
  long& current = parts.reading.current_mail;
  // `count` is taken now, while the lambdas ask the index on each call. Build the description
  // again after the index changes, or Valid() tests against the old count.
  return RecordViews{
      .kind = RecordKind::kMail,
      .name = "メール",
      .current = current,
      .count = index.mail_count(),
      .is_new = [&index, &settings](size_t mail) { return IsNewMail(index, mail, settings); },
      .reader = MailReader,
      .list_kind = ListKind::kMails,
      .list_header = kMailListHeader,
      .list = MailList,
      .build = BuildMailList,
      .list_find = [&index](long number) -> std::optional<size_t> {
        // Typed numbers start at 1, positions at 0: with 3 mails, 3 gives position 2, while 0 and
        // 4 give nothing. Without the lower test, 0 would pass and wrap to a huge position.
        if (number < 1 || static_cast<size_t>(number) > index.mail_count()) return std::nullopt;
        return static_cast<size_t>(number - 1);
      },
      // A mail is written from the list as `send` would: to an id asked for.
      .list_write = [&parts] {
        parts.common_command(Command::send);
        return true;
      },
      .load = [&parts] { LoadMail(RecordPartsOf(parts)); },
      .reader_jump = [&index, &current](long number) {
        // A number out of range leaves the current mail as it is.
        if (number >= 1 && static_cast<size_t>(number) <= index.mail_count()) current = number - 1;
      },
      .text = [&parts, &current](const ArticleCopy& copy) {
        return MailCopyText(parts, static_cast<size_t>(current), copy);
      },
      // A reply, as `send`.
      .reader_write = [&parts](const RecordViews& self) { ReplyByMail(parts, self); },
  };
}

RecordViews TopicViews(ViewParts& parts) {
  const logindex::LogIndex& index = parts.index;
  const Settings& settings = parts.screen.settings;
  long& current = parts.reading.current_topic;
  return RecordViews{
      .kind = RecordKind::kTopic,
      .name = "トピック",
      .current = current,
      .count = index.topic_count(),
      .is_new = [&index, &settings](size_t topic) { return IsNewTopic(index, topic, settings); },
      .reader = TopicReader,
      .list_kind = ListKind::kTopics,
      .list_header = kTopicListHeader,
      .list = TopicList,
      .build = BuildTopicList,
      // The first topic of the number the host gave it.
      .list_find = [&index](long number) -> std::optional<size_t> {
        for (size_t i = 0; i < index.topic_count(); ++i) {
          if (index.topic(i).number() == number) return i;
        }
        return std::nullopt;
      },
      .list_write = [&parts, &settings] {
        // False tells the list that nothing was drawn over it, as the writer never ran.
        if (!TopicsWritable(*settings.dialect)) return false;
        TopicWriter(parts.writers);
        return true;
      },
      .load = [&parts] { LoadTopic(RecordPartsOf(parts)); },
      // The last topic of the number the host gave it.
      .reader_jump = [&index, &current](long number) {
        // No break on a match, so later duplicates win: with topics numbered 5, 7, 5, typing 5
        // goes to position 2 here but to 0 in `list_find`.
        for (size_t i = 0; i < index.topic_count(); ++i) {
          if (index.topic(i).number() == number) current = static_cast<long>(i);
        }
      },
      .text = [&parts, &current](const ArticleCopy& copy) {
        return TopicCopyText(parts, static_cast<size_t>(current), copy);
      },
      // A new topic, which starts empty: the one on display is answered by
      // `send`.
      .reader_write = [&parts, &settings](const RecordViews&) {
        if (!TopicsWritable(*settings.dialect)) return;
        TopicWriter(parts.writers);
        LoadTopic(RecordPartsOf(parts));
      },
  };
}

}  // namespace tavi
