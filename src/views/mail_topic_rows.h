// The row texts of the mail list and the topic list, made from the header
// lines read back from the capture log, and the lists' column headers. The
// rows are written at screen column 3: the number takes columns 3-7, the
// sender or author columns 8-34 and the title or subject columns 35-76.
#ifndef TAVI_VIEWS_MAIL_TOPIC_ROWS_H_
#define TAVI_VIEWS_MAIL_TOPIC_ROWS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "config/settings.h"

namespace tavi {

inline constexpr std::string_view kMailListHeader = "Num_ Sender____________________ Title________";
inline constexpr std::string_view kTopicListHeader =
    "Num_ Author____________________ Subject______";

// The header lines a mail row is made of, by `upsystem`: the sender's line
// ("From: " on KTXasc, else "Sender : ") and the title's, the first such
// line after the sender's ("Subject: " on KTXasc, else "Title  : ").
struct MailRowTags {
  std::string_view sender;
  std::string_view title;
};
MailRowTags MailRowTagsFor(const Dialect& dialect);

// A topic row: its subject line comes first, then its author line.
inline constexpr std::string_view kTopicSubjectTag = "Subject: ";
inline constexpr std::string_view kTopicAuthorTag = "Author : ";

// "%4d " with the number, then the text after the tag of each of the two
// lines cut and padded to its columns. `sender_line` and `title_line` begin
// with their tags.
std::string MailRowText(long number, std::string_view sender_line, std::string_view title_line,
                        const MailRowTags& tags);
std::string TopicRowText(uint16_t number, std::string_view author_line,
                         std::string_view subject_line);

}  // namespace tavi

#endif  // TAVI_VIEWS_MAIL_TOPIC_ROWS_H_
