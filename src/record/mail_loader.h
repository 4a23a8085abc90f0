// Loading a mail into the pager's buffer, as the mail reader shows it.
#ifndef TAVI_RECORD_MAIL_LOADER_H_
#define TAVI_RECORD_MAIL_LOADER_H_

#include <string_view>

#include "base/file_services.h"
#include "record/record_parts.h"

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
void LoadMail(const RecordParts& parts);
// The same for the export, which goes on past a mail the reader refuses: its
// lines as captured, none fixed as header, and false.
bool LoadMailOrKeepAsText(const RecordParts& parts);
// The same from `log`, opened in binary mode at the mail's offset.
bool LoadMailOrKeepAsText(const RecordParts& parts, File log);

}  // namespace tavi

#endif  // TAVI_RECORD_MAIL_LOADER_H_
