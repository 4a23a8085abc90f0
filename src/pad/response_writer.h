// The response writer: an answer to an article of a note, "*R" in the pad
// ("*RF", by the note's title, on the boards the rf file lists).
#ifndef TAVI_PAD_RESPONSE_WRITER_H_
#define TAVI_PAD_RESPONSE_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "logindex/log_index.h"
#include "pad/compose_text.h"
#include "pad/writer_parts.h"

namespace tavi {

// What is answered: the current article, the status of its note (closed,
// authorize write only) and the author parsed last, whose id may write to an
// authorize-write-only note.
struct ResponseTarget {
  size_t article = 0;
  uint16_t note_status = 0;
  std::string_view author_id;
};

// `write` answers with the quotation and the article's response number as
// reply-to, `restobase` with neither (reply-to 0, an edit file without the
// quotation). A closed note, or an authorize-write-only one of another
// author, is refused with a message. The subject is asked on nets whose
// articles have one. The caller redraws and loads its article again: the
// confirmation used the pager's buffer.
//
// A board the rf file lists needs an upsystem that knows "*RF": on any
// other the program ends with "この upsystem では *RF は使えません", before
// the editor opens, or at the write keeping the edit file.
void ResponseWriter(WriterParts& parts, const logindex::LogIndex& index,
                    const ResponseTarget& target, bool quote, bool reply_to,
                    const QuotationWriter& quotation);

}  // namespace tavi

#endif  // TAVI_PAD_RESPONSE_WRITER_H_
