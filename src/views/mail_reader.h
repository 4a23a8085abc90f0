// The mail reader: shows the current mail in the Pager and acts on the
// command it returns, moving through the mails, opening the mail list,
// saving, quoting and decoding the mail. Returns when the user moves to
// another mail (the current mail is set) or leaves.
#ifndef TAVI_VIEWS_MAIL_READER_H_
#define TAVI_VIEWS_MAIL_READER_H_

#include <string_view>

#include "base/file_services.h"
#include "config/command.h"
#include "views/view_parts.h"

namespace tavi {

// What the reader shows in place of the host's question whether to receive
// a file mail, as the text's last line.
inline constexpr std::string_view kFileMailQuestion = "受信しますか ? (y/n) : ";
inline constexpr std::string_view kFileMailNotice = "バイナリメールでした";

// Fills the pager's lines with the current mail: "メール %d of %d" in place
// of its first line, its header (5 lines on KTXasc, where the "Subject: "
// line is taken up as the fourth, else 6 with the "Title  : " line the
// fifth) as the fixed region, the text up to the host's prompt or the next
// section of the capture, and "**  out of buffer  **" as the last line of
// a mail longer than the buffer. The sender's line gives the reading
// state's author. A log that ends inside the header, or a header without
// its title line, ends the program with "ログが破壊されています".
void LoadMail(ViewParts& parts);
// The same for the export, which goes on past a mail the reader refuses: its
// lines as captured, none fixed as header, and false.
bool LoadMailOrKeepAsText(ViewParts& parts);
// The same from `log`, opened in binary mode at the mail's offset.
bool LoadMailOrKeepAsText(ViewParts& parts, File log);

Command MailReader(ViewParts& parts);

}  // namespace tavi

#endif  // TAVI_VIEWS_MAIL_READER_H_
