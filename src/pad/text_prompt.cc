/*
 * Both prompts read one line through the input box; JapanesePrompt adds the input method around
 * AskText.
 */
#include "pad/text_prompt.h"

#include "screen/line_editor.h"
#include "screen/popups.h"

namespace tavi {

std::optional<std::string> AskText(Screen& screen, std::string_view prompt, int width) {
  std::string text;
  if (InputBox(screen, prompt, text, width) != InputEnd::kEnter || text.empty()) return std::nullopt;
  return text;
}

std::optional<std::string> JapanesePrompt(Screen& screen, platform::Fep& fep,
                                          std::string_view title, int width) {
  bool switch_fep = (screen.settings.fepcontrol & 1) != 0;
  if (switch_fep) fep.On();
  std::optional<std::string> text = AskText(screen, title, width);
  // The answer is held in `text` first, so a cancelled prompt also reaches this switch-off.
  if (switch_fep) fep.Off();
  return text;
}

}  // namespace tavi
