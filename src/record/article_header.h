// The first header line of an article as the note reader shows it: the
// kind line of the capture ("[ BASENOTE ]", "[ RESPONSE: 3 ]" and its
// status words) rewritten with the response count of the note as captured
// and the status mark of the note.
#ifndef TAVI_RECORD_ARTICLE_HEADER_H_
#define TAVI_RECORD_ARTICLE_HEADER_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "config/settings.h"

namespace tavi {

inline constexpr std::string_view kBaseNoteTag = "[ BASENOTE ";
inline constexpr std::string_view kResponseTag = "[ RESPONSE:";

// A space and the `closed`, `awonly` or `important` text, the first that
// the note status carries; empty for a note with none of them.
std::string StatusMark(uint16_t note_status, const Settings& settings);

// "[ BASENOTE " and then "with%4uRes ]", or "]" for a note without
// responses, and the status mark; at most one display line (80 columns).
std::string BaseNoteHeaderLine(uint16_t response_count, uint16_t note_status,
                               const Settings& settings);
// "[ RESPONSE:" and then "%4u of%4u ]" with the response's number and the
// note's response count, and the status mark; at most 80 columns.
std::string ResponseHeaderLine(uint16_t response, uint16_t response_count,
                               uint16_t note_status, const Settings& settings);

}  // namespace tavi

#endif  // TAVI_RECORD_ARTICLE_HEADER_H_
