/*
 * Prompts on the screen's shared jump buffer and converts what it then holds.
 */
#include "views/jump_prompt.h"

#include "logindex/log_text.h"
#include "screen/popups.h"

namespace tavi {
namespace {

constexpr int kJumpWidth = 5;

}  // namespace

std::optional<long> AskJumpNumber(Screen& screen) {
  std::string& digits = screen.state.jump;
  InputEnd end;
  do {
    end = InputBox(screen, "ジャンプ", digits, kJumpWidth);
  } while (end != InputEnd::kEnter && end != InputEnd::kEscape);
  // Without the empty check, Enter on no text would become a jump to 0.
  if (end == InputEnd::kEscape || digits.empty()) return std::nullopt;
  return logindex::Number(digits);
}

}  // namespace tavi
