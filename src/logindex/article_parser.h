// Notes and responses as captured: the note header test, the article parser
// and the date parser shared with mails and topics.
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
bool IsNoteHeaderLine(std::string_view line, UpSystem upsystem);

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

// The date at `text` inside the line `whole`, in one of the four captured
// forms, packed as a date-time.
uint32_t ParseDate(ScanContext& scan, std::string_view text, std::string_view whole);
// The usual shapes, "95/06/10 12:34:56" and behind "Lines: " (lines_form)
// "1995-06-10 12:34:56", read straight off, packed; nothing for any other
// text or a field out of range. ParseDate gives the same for them.
std::optional<uint32_t> UsualDate(std::string_view text, bool lines_form);
// The same by walking the separators of the form, without the shortcut
// ParseDate takes for the usual shapes (which must give the same).
uint32_t ParseDateByFields(ScanContext& scan, std::string_view text, std::string_view whole);
// The year rules, the range checks and the packing of the six fields.
uint32_t PackDate(ScanContext& scan, uint16_t year, uint8_t month, uint8_t day, uint8_t hour,
                  uint8_t minute, uint8_t second);

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_ARTICLE_PARSER_H_
