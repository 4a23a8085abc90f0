/*
 * The menu's size picks what runs: the shell for none, the sole entry for one, the chooser's
 * answer for more, with its position kept in `state` while the netid stays the same.
 */
#include "process/exec_command.h"

#include "platform/environment.h"
#include "process/shell_quote.h"
#include "screen/popups.h"

namespace tavi {

void ExecCommand(Screen& screen, const Settings& settings, ExecState& state,
                 const CommandRunner& runner) {
  if (state.netid != settings.netid) {
    state.netid = settings.netid;
    state.position = 0;
  }
  const std::vector<MenuEntry>& menu = settings.menu;
  if (menu.empty()) {
    // The command interpreter, for the user to type into.
    std::string shell =
        platform::FindEnvironmentValue(runner.env.Environment(), "SHELL").value_or("/bin/sh");
    // Quoted so that a shell path with a space stays one word.
    RunCommandsSwapped(runner, QuoteForShell(shell));
    return;
  }
  if (menu.size() == 1) {
    RunCommandsSwapped(runner, menu[0].command);
    return;
  }
  for (size_t i = 0; i < menu.size() && i < screen.state.popup.size(); ++i) {
    screen.state.popup[i] = menu[i].label;
  }
  int chosen = Chooser(screen, state.position, static_cast<int>(menu.size()));
  // A negative answer is a cancel; returning here leaves the remembered position as it was.
  if (chosen < 0) return;
  state.position = chosen;
  RunCommandsSwapped(runner, menu[static_cast<size_t>(chosen)].command);
}

}  // namespace tavi
