// The Pager: the full-screen view of the pager's buffer, a fixed header
// region, a scrolling body and the guide line at the bottom. The reader form
// scrolls and pages itself and returns every other command (and paging past
// either end) to its caller; the prompt form asks a question and returns the
// answer, scrolling with every other key.
#ifndef TAVI_PAGER_PAGER_H_
#define TAVI_PAGER_PAGER_H_

#include <string_view>

#include "config/command.h"
#include "pager/pager_buffer.h"
#include "screen/common_command_handler.h"
#include "screen/keyboard.h"
#include "screen/screen_state.h"

namespace tavi {

// The reader form's guide line.
inline constexpr std::string_view kPagerGuide =
    " [w]  [r]  [space]  [bs]  [tab]  [esc]  [*]  [=]  [e]";

// Shows buffer lines 0 .. total_lines - 1 from the top and returns the
// command that ended the view. The commands every view passes on go to
// `common_command`, after which the pager draws itself again.
Command Pager(Screen& screen, PagerBuffer& buffer, const CommonCommandHandler& common_command);

// The prompt form over the same lines with `question` as the guide line:
// returns the answer (yes, no, hesitate, encode or help) of the first key
// that is one.
Answer PromptPager(Screen& screen, PagerBuffer& buffer, std::string_view question,
                   const CommonCommandHandler& common_command);

}  // namespace tavi

#endif  // TAVI_PAGER_PAGER_H_
