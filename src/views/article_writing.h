// The writing commands on an article of a note, shared by the note reader
// and the response list: a response to it and a mail to its author.
#ifndef TAVI_VIEWS_ARTICLE_WRITING_H_
#define TAVI_VIEWS_ARTICLE_WRITING_H_

#include <cstddef>

#include "record/reading_state.h"
#include "views/view_parts.h"

namespace tavi {

// `write` (quote on, reply-to on) or `restobase` (both off) on the article,
// whose note has the summary given; the author checked against an
// authorize-write-only note and named in the quotation is the one parsed
// last. The caller redraws, and a reader loads its article again.
void WriteResponse(ViewParts& parts, size_t article, const NoteSummary& note, bool write);

// `send`: a mail to the author parsed last, starting with the article
// quoted and the signature.
void MailToAuthor(ViewParts& parts, size_t article);

}  // namespace tavi

#endif  // TAVI_VIEWS_ARTICLE_WRITING_H_
