#include "startup/common_command.h"

#include "pad/exec_command.h"
#include "process/run_commands.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "views/status_box.h"

namespace tavi {

void CommonCommand(App& app, Command command) {
  switch (command) {
    case Command::saver:
      RunCommandsSwapped(app.commands, app.settings.screensaver);
      FlushKeys(app.screen);
      return;
    case Command::setseq:
      SetSequencer(app.screen, app.settings, app.log_index);
      return;
    case Command::exec:
      ExecCommand(app.screen, app.settings, app.exec, app.pad, app.commands);
      return;
    case Command::send:
    case Command::bmail:
      // Mails to an id typed here come with the mail writers.
      MessageLine(app.screen, kNotSupported);
      WaitKey(app.screen);
      return;
    default:
      return;
  }
}

}  // namespace tavi
