// The date and time of a record as it was captured, to the second: the index
// keeps them in two-second steps, a mail's Date field should say what the
// host said.
#ifndef TAVI_EXPORT_CAPTURED_DATE_H_
#define TAVI_EXPORT_CAPTURED_DATE_H_

#include <cstdint>
#include <string_view>

#include "config/settings.h"
#include "platform/packed_time.h"
#include "record/record_text.h"

namespace tavi {

// Where the index read a record's date: an article's "Date :" line ("Date:"
// on a host with "Lines" headers), the "Stamp  :" line of a mail or topic,
// the mailbox line ("From ...") of a KTXasc mail.
enum class DateLine { kArticle, kStamp, kMailbox };

// The date of the first of the text's first `lines` lines where the index
// reads it, when that is the date of `indexed` (the index's packed date) to
// the second the index keeps; else that of `indexed`.
platform::DateTime CapturedDate(const RecordText& text, int lines, DateLine where, bool lines_headers,
                                const Dialect& dialect, uint32_t indexed);

}  // namespace tavi

#endif  // TAVI_EXPORT_CAPTURED_DATE_H_
