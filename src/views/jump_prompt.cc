/*
 * Works on the screen state's own buffer by reference and does not clear it afterwards, whether
 * the prompt ended with Enter or ESC.
 */
#include "views/jump_prompt.h"

#include "logindex/log_text.h"
#include "screen/popups.h"

namespace tavi {
namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kJumpWidth = 5;

}  // namespace

std::optional<long> AskJumpNumber(Screen& screen) {
  std::string& digits = screen.state.jump;
  int key;
  do {
    key = InputBox(screen, "ジャンプ", digits, kJumpWidth);
  } while (key != kEnter && key != kEscape);
  if (key == kEscape || digits.empty()) return std::nullopt;
  return logindex::Number(digits);
}

}  // namespace tavi
