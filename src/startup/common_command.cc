#include "startup/common_command.h"

#include "pad/exec_command.h"
#include "process/run_commands.h"
#include "process/screen_child_console.h"
#include "screen/keyboard.h"
#include "views/status_box.h"

namespace tavi {

void CommonCommand(App& app, Command command) {
  switch (command) {
    case Command::saver: {
      ScreenChildConsole console(app.screen);
      RunCommandsSwapped(app, console, app.settings.screensaver);
      FlushKeys(app.screen);
      return;
    }
    case Command::setseq:
      SetSequencer(app.screen, app.settings, app.log_index);
      return;
    case Command::exec: {
      ScreenChildConsole console(app.screen);
      ExecCommand(app, console);
      return;
    }
    default:
      return;
  }
}

}  // namespace tavi
