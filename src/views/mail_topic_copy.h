// The copy of a mail or topic into a file: the personal file (`save`), the
// quotation file (`quote`), the start of a reply (`send`) and the copy a
// decoder reads. Each line of the text, header lines included, is written
// after the prefix.
#ifndef TAVI_VIEWS_MAIL_TOPIC_COPY_H_
#define TAVI_VIEWS_MAIL_TOPIC_COPY_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "views/view_parts.h"

namespace tavi {

enum class LetterCopyKind {
  kPlain = 0,      // the personal file, a decoder's copy
  kReply = 1,      // the start of a reply: asks first with `includecheck`
  kQuotation = 2,  // the quotation file: says so when written
};

struct LetterCopy {
  std::string_view prefix;  // put before every line
  LetterCopyKind kind = LetterCopyKind::kPlain;
  // For a decoder: the file name of a block's "begin" line made plain, so
  // the decoder writes only inside its directory.
  bool plain_decoded_names = false;
};

// The lines a copy writes (LF line ends): the text's first line, then each
// line up to the one that ends the text or the end of the log.
std::string MailCopyText(ViewParts& parts, size_t mail, const LetterCopy& copy);
std::string TopicCopyText(ViewParts& parts, size_t topic, const LetterCopy& copy);

// The whole copy of one mail or topic into `path`, opened with `mode`
// ("wt" or "at"), the reading mark shown meanwhile. A reply asks
// "引用しますか？" first when `includecheck` is on and copies nothing unless
// the answer is yes; a quotation ends with the notice
// "引用ファイルに書き込みました".
void CopyMail(ViewParts& parts, size_t mail, const std::string& path, const LetterCopy& copy,
              std::string_view mode);
void CopyTopic(ViewParts& parts, size_t topic, const std::string& path, const LetterCopy& copy,
               std::string_view mode);

}  // namespace tavi

#endif  // TAVI_VIEWS_MAIL_TOPIC_COPY_H_
