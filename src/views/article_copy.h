// The copy of an article into a file: the personal file (`save`,
// `saveall`), the quotation file (`quote`), the start of a reply, and the
// copy a decoder reads. A quotation is framed by the `subtitle` templates
// and each of its lines carries the quotation prefix.
#ifndef TAVI_VIEWS_ARTICLE_COPY_H_
#define TAVI_VIEWS_ARTICLE_COPY_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "views/view_parts.h"

namespace tavi {

enum class CopyKind {
  kPlain = 0,      // the article as it stands
  kReply = 1,      // the start of a reply or mail: `subtitle1` first
  kQuotation = 2,  // an entry of the quotation file: `subtitle0` first
};

struct ArticleCopy {
  std::string_view prefix;  // put before every line
  CopyKind kind = CopyKind::kPlain;
  // For a decoder: the file name of a block's "begin" line made plain, so
  // the decoder writes only inside its directory.
  bool plain_decoded_names = false;
};

// The lines the copy writes (LF line ends): the header up to the author
// line and the line after it (with `notitle` a quotation keeps only the
// "Subject:" line), then the text up to the end of the article or the
// host's "Res:" or "Bas:" prompt. A log that ends inside the header ends
// the program with kLogRewritten.
std::string ArticleCopyText(ViewParts& parts, size_t article, const ArticleCopy& copy);

// Appends ("at") or writes ("wt") the text to the file in one go; a failed
// write leaves an appended file as it was and ends the program.
void WriteCopyFile(platform::Env& env, const std::string& path, std::string_view mode,
                   std::string_view text);

// The whole copy of a text into a file, with the reading mark shown while
// `text` reads it. A reply asks "引用しますか？" first when `includecheck` is
// on and copies nothing unless the answer is yes; a quotation ends with the
// notice "引用ファイルに書き込みました". Articles, mails and topics are copied
// alike, each with the text of its own kind.
void CopyIntoFile(Screen& screen, const std::string& path, CopyKind kind, std::string_view mode,
                  const std::function<std::string()>& text);

// The whole copy of one article (CopyIntoFile).
void CopyArticle(ViewParts& parts, size_t article, const std::string& path,
                 const ArticleCopy& copy, std::string_view mode);

// The bottom row's reading mark written over again.
void ClearReadingMark(Screen& screen);

}  // namespace tavi

#endif  // TAVI_VIEWS_ARTICLE_COPY_H_
