// The mail list: one row per mail of the net (number, sender, title), read
// back from the logs when the list is built, with a cursor to pick the mail
// to read.
#ifndef TAVI_VIEWS_MAIL_LIST_H_
#define TAVI_VIEWS_MAIL_LIST_H_

#include "config/command.h"
#include "views/list_building.h"
#include "views/view_parts.h"

namespace tavi {

inline constexpr std::string_view kTooManyMails = "メールが多すぎます";

// Forgets the stored list and builds one row per mail, in table order, as
// many as there are (see TakeRows for the memory that cannot be had). A log
// that ends before a mail's sender or title line ends the program with
// "ログが不正な手段で書き換えられています". With `first`, the rows of the
// first page are read first and shown (see FirstPage).
void BuildMailList(const ListBuilding& building, ListStorage& list,
                   const FirstPage* first = nullptr);

// Shows the list (built first unless the storage holds it) and returns the
// command that ended it; may move the current mail.
Command MailList(ViewParts& parts);

}  // namespace tavi

#endif  // TAVI_VIEWS_MAIL_LIST_H_
