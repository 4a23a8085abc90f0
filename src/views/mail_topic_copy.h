// The copy of a mail or topic into a file: the personal file (`save`), the
// quotation file (`quote`), the start of a reply (`send`) and the copy a
// decoder reads. Each line of the text, header lines included, is written
// after the prefix; no templates frame it.
#ifndef TAVI_VIEWS_MAIL_TOPIC_COPY_H_
#define TAVI_VIEWS_MAIL_TOPIC_COPY_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "views/article_copy.h"
#include "views/view_parts.h"

namespace tavi {

// The lines a copy writes (LF line ends): the text's first line, then each
// line up to the one that ends the text or the end of the log.
std::string MailCopyText(ViewParts& parts, size_t mail, const ArticleCopy& copy);
std::string TopicCopyText(ViewParts& parts, size_t topic, const ArticleCopy& copy);

}  // namespace tavi

#endif  // TAVI_VIEWS_MAIL_TOPIC_COPY_H_
