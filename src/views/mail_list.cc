/*
 * Builds the mail list's rows from the log index and the logs, and runs the list through the
 * shared mail and topic list code. The index gives each mail's log file and offset, and the sender
 * and title are read from there.
 */
#include "views/mail_list.h"

#include <string>

#include "record/mail_topic_log.h"
#include "views/mail_topic_list_view.h"
#include "views/mail_topic_rows.h"

namespace tavi {

void BuildMailList(const ListBuilding& building, ListStorage& list, const FirstPage* first) {
  InvalidateList(list);
  const logindex::LogIndex& index = building.index;
  MailRowTags tags = MailRowTagsFor(*building.settings.dialect);
  TakeRows(building, list, index.mail_count(), kTooManyMails);
  // Rows are added without text first, so that `first` can place the cursor among the full number
  // of rows.
  for (size_t i = 0; i < index.mail_count(); ++i) AddRow(list, i, "");
  RowLogs logs(building);
  FillRows(list, first, [&](size_t i) {
    const logindex::MailRecord& record = index.mail(i);
    File& log = logs.At(record.log_file(), record.offset());
    std::string sender = ReadLineStartingWith(log, building.line, tags.sender);
    std::string title = ReadLineStartingWith(log, building.line, tags.title);
    return MailRowText(static_cast<long>(i) + 1, sender, title, tags);
  });
  // Set last because `kind` is the valid flag: a build that ends early leaves the list marked as
  // not stored.
  list.kind = ListKind::kMails;
}

Command MailList(ViewParts& parts) { return MailTopicList(parts, MailViews(parts)); }

}  // namespace tavi
