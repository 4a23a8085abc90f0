// The jump prompt of the lists and readers: "ジャンプ" over the jump buffer
// (a digit key that produced `jmp` is in it already), asked again until it
// ends with Enter or ESC.
#ifndef TAVI_VIEWS_JUMP_PROMPT_H_
#define TAVI_VIEWS_JUMP_PROMPT_H_

#include <optional>

#include "screen/screen_state.h"

namespace tavi {

// The number typed, or nothing for ESC or an empty text. The number is
// read as the host's numbers are: leading blanks, a sign, the digits up to
// the first other character (0 when there are none).
std::optional<long> AskJumpNumber(Screen& screen);

}  // namespace tavi

#endif  // TAVI_VIEWS_JUMP_PROMPT_H_
