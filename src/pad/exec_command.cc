/*
 * Flushes the pad, then runs one command: the shell when the menu is empty, a lone entry at once,
 * otherwise the entry picked in the chooser. The position in app.exec outlives the call and is
 * tied to the netid it was stored with.
 */
#include "pad/exec_command.h"

#include "pad/pad_writer.h"
#include "pad/screen_pad_links.h"
#include "platform/environment.h"
#include "process/shell_quote.h"
#include "screen/popups.h"

namespace tavi {

void ExecCommand(App& app, ChildConsole& console) {
  ScreenPadLinks links(app);
  FlushPad(app, links);
  ExecState& state = app.exec;
  // Going from "pc" to "xy" resets the position to 0, and so does going back, as a single position
  // is held.
  if (state.netid != app.settings.netid) {
    state.netid = app.settings.netid;
    state.position = 0;
  }
  const std::vector<MenuEntry>& menu = app.settings.menu;
  if (menu.empty()) {
    // The command interpreter, for the user to type into.
    std::string shell = platform::FindEnvironmentValue(app.env.Environment(), "SHELL").value_or("/bin/sh");
    RunCommandsSwapped(app, console, QuoteForShell(shell));
    return;
  }
  if (menu.size() == 1) {
    RunCommandsSwapped(app, console, menu[0].command);
    return;
  }
  for (size_t i = 0; i < menu.size() && i < app.screen_state.popup.size(); ++i) {
    app.screen_state.popup[i] = menu[i].label;
  }
  int chosen = Chooser(app.screen, state.position, static_cast<int>(menu.size()));
  // A cancelled choice leaves the remembered position as it was.
  if (chosen < 0) return;
  state.position = chosen;
  RunCommandsSwapped(app, console, menu[static_cast<size_t>(chosen)].command);
}

}  // namespace tavi
