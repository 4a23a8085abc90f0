// A child console that does nothing and cancels every edit, for tests that
// run children through the command runner without a screen.
#ifndef TAVI_TESTING_QUIET_CONSOLE_H_
#define TAVI_TESTING_QUIET_CONSOLE_H_

#include <string>
#include <string_view>

#include "process/run_commands.h"

namespace tavi {

class QuietConsole : public ChildConsole {
 public:
  void CutToWidth(std::string&, int) override {}
  InputEnd InputBox(std::string_view, std::string&, int) override { return InputEnd::kEscape; }
  void WriteConsole(std::string_view) override {}
  void RestoreKeys() override {}
  void WaitConsoleKey(std::string_view) override {}
  void InstallKeys() override {}
  void ReadLastRow() override {}
};

}  // namespace tavi

#endif  // TAVI_TESTING_QUIET_CONSOLE_H_
