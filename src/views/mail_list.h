// The mail list: one row per mail of the net (number, sender, title), read
// back from the logs when the list is built, with a cursor to pick the mail
// to read.
#ifndef TAVI_VIEWS_MAIL_LIST_H_
#define TAVI_VIEWS_MAIL_LIST_H_

#include "config/command.h"
#include "views/view_parts.h"

namespace tavi {

inline constexpr std::string_view kTooManyMails = "メールが多すぎます";

// Fills the emptied list storage with one row per mail, in table order.
// A row for every mail: only when the memory for them cannot be had does
// the program end, with kTooManyMails. A log that ends before a mail's
// sender or title line ends it with "ログが不正な手段で書き換えられています".
void BuildMailList(ViewParts& parts);

// Shows the list (built first unless the storage holds it) and returns the
// command that ended it; may move the current mail.
Command MailList(ViewParts& parts);

}  // namespace tavi

#endif  // TAVI_VIEWS_MAIL_LIST_H_
