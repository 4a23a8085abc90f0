#include "views/mail_list.h"

#include <string>

#include "views/list_row_block.h"
#include "views/mail_topic_log.h"
#include "views/mail_topic_rows.h"

namespace tavi {

void BuildMailList(ViewParts& parts) {
  const Settings& settings = parts.screen.settings;
  MailRowTags tags = MailRowTagsFor(settings.upsystem);
  BuildRecordRows(parts.list, parts.index.mail_count(), kTooManyMails, [&](size_t i) {
    File log = OpenMailLog(parts.screen.env, settings, parts.index, i, "rt");
    std::string sender = ReadLineStartingWith(log, parts.screen.line, tags.sender);
    std::string title = ReadLineStartingWith(log, parts.screen.line, tags.title);
    return MailRowText(static_cast<long>(i) + 1, sender, title, tags);
  });
}

}  // namespace tavi
