// The file mail writer: files the user picks, one "*B" record each, which
// the macro system sends to a member as file mails.
#ifndef TAVI_PAD_FILE_MAIL_WRITER_H_
#define TAVI_PAD_FILE_MAIL_WRITER_H_

#include <string_view>

#include "pad/writer_parts.h"

namespace tavi {

// Asks for files ("バイナリメール送信") until the selector is left, and
// for each one whether to send it to `id`; the record names the file
// without its directory and by its full path. The caller redraws.
void FileMailWriter(WriterParts& parts, std::string_view id);

}  // namespace tavi

#endif  // TAVI_PAD_FILE_MAIL_WRITER_H_
