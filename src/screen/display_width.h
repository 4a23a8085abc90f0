// Cutting and padding Shift-JIS text to screen columns: a TAB goes to the
// next multiple of 8, a double-byte character takes two columns.
#ifndef TAVI_SCREEN_DISPLAY_WIDTH_H_
#define TAVI_SCREEN_DISPLAY_WIDTH_H_

#include <cstddef>
#include <string>

namespace tavi {

// Walks the NUL-terminated text from column `column` and ends it with a NUL
// where it stops: at a NUL, 1Ah or LF (consumed), at CR (consumed, with an LF
// after it), at a TAB that reaches `limit` (consumed), or before a character
// that would pass `limit` (not consumed). A lead byte right before one of
// these line ends is a character of its own. Returns the bytes consumed,
// where the rest of a long line continues. Without `end_mark_ends`, a 1Ah
// is a one-column byte like any other (inside a capture log).
size_t CutToWidth(char* text, int column, int limit, bool end_mark_ends = true);
// The same on a string, which is cut to what fits.
size_t CutToWidth(std::string& text, int column, int limit, bool end_mark_ends = true);

// Appends spaces until the text, starting at `column`, reaches `limit`.
void PadToWidth(std::string& text, int column, int limit);

}  // namespace tavi

#endif  // TAVI_SCREEN_DISPLAY_WIDTH_H_
