// Text that reaches a terminal other than through the screen: the standard
// error stream's messages and progress lines. Names there come from disk or
// from logs and may hold escape sequences ("\x1b]0;...\x07" sets a terminal's
// title); every control byte of them is written as "?", as the file
// selector shows a name and as `ls` does on a terminal.
#ifndef TAVI_BASE_PRINTABLE_TEXT_H_
#define TAVI_BASE_PRINTABLE_TEXT_H_

#include <string>
#include <string_view>

namespace tavi {

// The text with every control byte (00h-1Fh, 7Fh) as "?"; control bytes are
// never Shift-JIS trail bytes, so every character stays whole.
std::string PrintableText(std::string_view text);

// The same for a message of several lines: its LFs stay.
std::string PrintableMessage(std::string_view text);

}  // namespace tavi

#endif  // TAVI_BASE_PRINTABLE_TEXT_H_
