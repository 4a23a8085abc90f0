// The screen and keyboard services the command runner uses around a child
// process, over the text screen and its terminal.
#ifndef TAVI_PROCESS_SCREEN_CHILD_CONSOLE_H_
#define TAVI_PROCESS_SCREEN_CHILD_CONSOLE_H_

#include "process/run_commands.h"
#include "screen/screen_state.h"

namespace tavi {

class ScreenChildConsole : public ChildConsole {
 public:
  explicit ScreenChildConsole(Screen& screen) : screen_(screen) {}

  void CutToWidth(std::string& text, int columns) override;
  InputEnd InputBox(std::string_view prompt, std::string& buffer, int width) override;
  void WriteConsole(std::string_view sequence) override;
  void RestoreKeys() override;
  void WaitConsoleKey(std::string_view prompt) override;
  void InstallKeys() override;
  void ReadLastRow() override;

 private:
  Screen& screen_;
};

}  // namespace tavi

#endif  // TAVI_PROCESS_SCREEN_CHILD_CONSOLE_H_
