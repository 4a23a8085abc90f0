// The screen and keyboard services the command runner uses around a child
// process, over App's text screen and terminal.
#ifndef TAVI_SCREEN_CHILD_CONSOLE_H_
#define TAVI_SCREEN_CHILD_CONSOLE_H_

#include "process/run_commands.h"
#include "startup/app.h"

namespace tavi {

class ScreenChildConsole : public ChildConsole {
 public:
  explicit ScreenChildConsole(App& app) : app_(app) {}

  void CutToWidth(std::string& text, int columns) override;
  int InputBox(std::string_view prompt, std::string& buffer, int width) override;
  void WriteConsole(std::string_view sequence) override;
  void RestoreKeys() override;
  void WaitConsoleKey() override;
  void InstallKeys() override;
  void ReadLastRow() override;

 private:
  App& app_;
};

}  // namespace tavi

#endif  // TAVI_SCREEN_CHILD_CONSOLE_H_
