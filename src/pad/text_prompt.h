// The one-line prompts of the writers and the account requests. The title or
// subject a writer asks before the editor comes from the input box with the
// input method switched on around it when `fepcontrol` has the bit value 1.
#ifndef TAVI_PAD_TEXT_PROMPT_H_
#define TAVI_PAD_TEXT_PROMPT_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/fep.h"
#include "screen/screen_state.h"

namespace tavi {

// The text typed, starting empty, when the box ended with Enter and the text
// is not empty; nullopt otherwise (ESC, the arrow keys, nothing typed).
std::optional<std::string> JapanesePrompt(Screen& screen, platform::Fep& fep,
                                          std::string_view title, int width);

// The same box without the input method: the ids, handles and memos of the
// account requests, asked for in ASCII.
std::optional<std::string> AskText(Screen& screen, std::string_view prompt, int width);

}  // namespace tavi

#endif  // TAVI_PAD_TEXT_PROMPT_H_
