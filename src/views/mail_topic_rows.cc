#include "views/mail_topic_rows.h"

#include <cstdio>

#include "screen/display_width.h"
#include "sjis/sjis.h"
#include "views/list_storage.h"

namespace tavi {
namespace {

constexpr int kNameColumn = 8;
constexpr int kTitleColumn = 35;
constexpr int kRowEndColumn = 77;

// The text of a line behind its tag, cut before `limit` and padded to it,
// as it stands from screen column `column` on; a 1Ah in it is text, as
// everywhere in a log.
std::string Field(std::string_view line, std::string_view tag, int column, int limit) {
  std::string field(line.substr(std::min(tag.size(), line.size())));
  CutToWidth(field, column, limit, false);
  PadToWidth(field, column, limit);
  return field;
}

std::string Row(const char* number, std::string_view name_line, std::string_view name_tag,
                std::string_view title_line, std::string_view title_tag) {
  std::string row = number;
  row += Field(name_line, name_tag, kNameColumn, kTitleColumn);
  row += Field(title_line, title_tag, kTitleColumn, kRowEndColumn);
  // Never more than the list's row holds with its NUL.
  row.resize(sjis::BoundaryAtOrBefore(row, kListRowTextBytes - 1));
  return row;
}

}  // namespace

MailRowTags MailRowTagsFor(const Dialect& dialect) {
  return {dialect.mail_sender_tag, dialect.mail_title_tag};
}

std::string MailRowText(long number, std::string_view sender_line, std::string_view title_line,
                        const MailRowTags& tags) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%4ld ", number);
  return Row(digits, sender_line, tags.sender, title_line, tags.title);
}

std::string TopicRowText(uint16_t number, std::string_view author_line,
                         std::string_view subject_line) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%4d ", static_cast<int>(number));
  return Row(digits, author_line, kTopicAuthorTag, subject_line, kTopicSubjectTag);
}

}  // namespace tavi
