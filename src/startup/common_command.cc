/*
 * Carries out one command per call, handing each callee only the parts of App it takes. Nothing is
 * reported back: a prompt left without an id and a command with no case here both simply return.
 */
#include "startup/common_command.h"

#include "pad/account_requests.h"
#include "pad/compose_text.h"
#include "pad/file_mail_writer.h"
#include "pad/mail_writer.h"
#include "pad/pad_edit.h"
#include "pad/profile_request.h"
#include "process/exec_command.h"
#include "process/run_commands.h"
#include "screen/keyboard.h"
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
      // The command run from the menu may read the pad file, so the record still open is closed
      // first.
      FlushPad(app.pad);
      ExecCommand(app.screen, app.settings, app.exec, app.commands);
      return;
    case Command::edit:
      // No FlushPad is needed before this: EditPad itself closes the open record before the editor
      // gets the pad.
      EditPad(app.screen, app.pad, app.commands, app.fep);
      return;
    case Command::handle:
      HandleChange(app.screen, app.pad);
      return;
    case Command::chgmemo:
      MemoChange(app.screen, app.pad);
      return;
    case Command::profile:
      // Tested before the prompt, so the user is not asked for an id that could not be used.
      if (!ProfilesAvailable(*app.settings.dialect)) return;
      if (auto id = AskMemberId(app.screen)) ProfileRequest(app.screen, app.pad, *id);
      return;
    case Command::send:
      if (auto id = AskMemberId(app.screen)) {
        BeginText(app.writers);
        MailWriter(app.writers, *id);
      }
      return;
    case Command::bmail:
      if (auto id = AskMemberId(app.screen)) FileMailWriter(app.writers, *id);
      return;
    default:
      return;
  }
}

}  // namespace tavi
