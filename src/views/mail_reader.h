// The mail reader: shows the current mail in the Pager and acts on the
// command it returns, moving through the mails, opening the mail list,
// saving, quoting and decoding the mail. Returns when the user moves to
// another mail (the current mail is set) or leaves.
#ifndef TAVI_VIEWS_MAIL_READER_H_
#define TAVI_VIEWS_MAIL_READER_H_

#include "config/command.h"
#include "record/mail_loader.h"
#include "views/view_parts.h"

namespace tavi {

Command MailReader(ViewParts& parts);

}  // namespace tavi

#endif  // TAVI_VIEWS_MAIL_READER_H_
