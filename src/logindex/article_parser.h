// Notes and responses as captured: the note header test, the article parser
// and the scan's use of the date reader (parse_date.h), shared with mails
// and topics.
#ifndef TAVI_LOGINDEX_ARTICLE_PARSER_H_
#define TAVI_LOGINDEX_ARTICLE_PARSER_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "config/settings.h"
#include "logindex/scan_context.h"

namespace tavi::logindex {

// "Note 12(BOARD)" (" Note " with KTXasc): a non-zero number, a "(" and the
// first ")" behind it as the line's last character.
bool IsNoteHeaderLine(std::string_view line, const Dialect& dialect);

// Parses the article whose note header line (one IsNoteHeaderLine accepts)
// is in the line buffer, reading on through its header lines; adds one
// article record unless the article was deleted. Every fault is fatal.
void ParseArticle(ScanContext& scan, uint32_t offset);
// ParseArticle's two ways. The first takes the usual header, whose lines
// all lie in the reader's buffer, in one go; for anything else (a fault
// included) it changes nothing and returns false. The second reads line by
// line and handles every case. Both give the same for what the first takes.
bool ParseUsualArticle(ScanContext& scan, uint32_t offset);
void ParseArticleLineByLine(ScanContext& scan, uint32_t offset);

// The date at `text` inside the line `whole` (ReadDate), packed; a date in
// the "Lines: " form sets the header style, and a fault ends the program at
// the current line of the log.
uint32_t ParseDate(ScanContext& scan, std::string_view text, std::string_view whole);

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_ARTICLE_PARSER_H_
