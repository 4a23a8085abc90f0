/*
 * Routes the saver, setseq and exec commands to their handlers; any other command returns with
 * nothing done.
 */
#include "screen/common_command.h"

#include "pad/exec_command.h"
#include "process/run_commands.h"
#include "screen/child_console.h"
#include "screen/keyboard.h"
#include "screen/status_box.h"

namespace tavi {

void CommonCommand(App& app, Command command) {
  switch (command) {
    case Command::saver: {
      ScreenChildConsole console(app);
      RunCommandsSwapped(app, console, app.settings.screensaver);
      // Keys pressed while the saver commands ran are dropped, so the view does not take them for
      // commands.
      FlushKeys(app);
      return;
    }
    case Command::setseq:
      SetSequencer(app);
      return;
    case Command::exec: {
      ScreenChildConsole console(app);
      ExecCommand(app, console);
      return;
    }
    default:
      return;
  }
}

}  // namespace tavi
