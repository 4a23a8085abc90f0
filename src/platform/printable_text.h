// Text that reaches a terminal other than through the screen: the standard
// streams' messages, progress lines and printed lines. Names there come from
// disk or from logs, lines from logs, and may hold escape sequences
// ("\x1b]0;...\x07" sets a terminal's title): every control byte is written
// in its caret form, as cat -v and less show it ("^[" for ESC, "^G" for BEL,
// "^?" for DEL), a mark the terminal never acts on.
#ifndef TAVI_PLATFORM_PRINTABLE_TEXT_H_
#define TAVI_PLATFORM_PRINTABLE_TEXT_H_

#include <string>
#include <string_view>

namespace tavi::platform {

// The text with every control byte (00h-1Fh, 7Fh) in its caret form but the
// bytes of `layout`, which are the text's own (a message's LF, a printed
// line's TAB). Control bytes are never Shift-JIS trail bytes, so every
// character stays whole.
std::string PrintableText(std::string_view text, std::string_view layout = {});

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_PRINTABLE_TEXT_H_
