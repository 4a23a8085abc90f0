#include "screen/common_command.h"

#include "process/run_commands.h"
#include "screen/child_console.h"
#include "screen/keyboard.h"

namespace tavi {

void CommonCommand(App& app, Command command) {
  switch (command) {
    case Command::saver: {
      ScreenChildConsole console(app);
      RunCommandsSwapped(app, console, app.settings.screensaver);
      FlushKeys(app);
      return;
    }
    default:
      return;
  }
}

}  // namespace tavi
