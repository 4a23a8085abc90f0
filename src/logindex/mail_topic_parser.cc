/*
 * Turns the lines behind a mail's or topic's opening into one index record that holds where it
 * starts and when it was stamped. Room in the table is checked before any line is read, and the
 * date is parsed before a record slot is taken, so a bad line fills no slot.
 */
#include "logindex/mail_topic_parser.h"

#include "base/exit_program.h"
#include "logindex/article_parser.h"
#include "logindex/log_text.h"

namespace tavi::logindex {

namespace {
constexpr std::string_view kStamp = "Stamp  : ";
}

void ParseMail(ScanContext& scan, uint32_t offset) {
  LogIndex& index = scan.index;
  if (index.mail_count() == index.mailmax()) ExitProgram("メールが多すぎます");
  scan.NextLine();
  std::string_view line = scan.line();
  uint32_t date;
  if (scan.settings.dialect->log_form == LogForm::kAsc) {
    if (!StartsWith(line, "From")) scan.ErrorAtLine("不正なメールです");
    // The whole line is the date text here, since the date reader picks this form by the leading
    // "From".
    date = ParseDate(scan, line, line);
  } else {
    if (!StartsWith(line, kStamp)) scan.ErrorAtLine("不正なメールです");
    date = ParseDate(scan, line.substr(kStamp.size()), line);
  }
  MailRecord& r = index.NextMail();
  r.set_log_file(static_cast<uint8_t>(scan.current_log));
  r.set_date(date);
  r.set_offset(offset);
  index.AddMail();
}

void ParseTopic(ScanContext& scan, uint32_t offset, int32_t number) {
  LogIndex& index = scan.index;
  if (index.topic_count() == index.topicmax()) ExitProgram("トピックが多すぎます");
  // The first line read may hold anything; only the second must be the stamp.
  scan.NextLine();
  scan.NextLine();
  std::string_view line = scan.line();
  if (!StartsWith(line, kStamp)) scan.ErrorAtLine("不正なトピックです");
  uint32_t date = ParseDate(scan, line.substr(kStamp.size()), line);
  TopicRecord& r = index.NextTopic();
  r.set_log_file(static_cast<uint8_t>(scan.current_log));
  r.set_number(static_cast<uint16_t>(number));
  r.set_date(date);
  r.set_offset(offset);
  index.AddTopic();
}

}  // namespace tavi::logindex
