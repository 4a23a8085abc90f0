// The mail writer: a text mail to a member, "*M" in the pad.
#ifndef TAVI_PAD_MAIL_WRITER_H_
#define TAVI_PAD_MAIL_WRITER_H_

#include <string_view>

#include "pad/writer_parts.h"

namespace tavi {

// Asks for the mail's title ("メールタイトル"), then the text in the editor,
// confirms and writes the record. The caller has begun the edit file (a
// reply's quotation, or nothing, and the signature: BeginText). A mail to
// the user's own id is remarked on after it is written. The temporary files
// are gone afterwards, whatever the user did. The caller redraws.
void MailWriter(WriterParts& parts, std::string_view id);

}  // namespace tavi

#endif  // TAVI_PAD_MAIL_WRITER_H_
