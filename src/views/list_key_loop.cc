/*
 * Draws the view, then repeatedly draws the cursor, reads a command and dispatches it in two
 * stages. The first switch handles what lists have in common; a command that breaks out of it goes
 * to the list's own `act`, whose ListStep decides whether the loop ends, redraws, or hands the
 * command to the common handler.
 */
#include "views/list_key_loop.h"

#include <optional>

#include "platform/terminal.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "views/jump_prompt.h"

namespace tavi {

Command RunListKeys(Screen& screen, ListScreen& view, const ListKeys& keys,
                    const CommonCommandHandler& common_command) {
  view.Draw();
  for (;;) {
    view.DrawCursor();
    Command command = ReadCommand(screen);
    bool shift = (ShiftState(screen) & platform::kShiftBit) != 0;
    switch (command) {
      case Command::backward:
      case Command::escape:
      case Command::top:
        return command;
      case Command::down: view.Down(shift); continue;
      case Command::up: view.Up(shift); continue;
      case Command::left: view.Left(shift); continue;
      case Command::right: view.Right(shift); continue;
      case Command::enter:
      case Command::forward:
        // An empty list has no row to pick, yet the command still ends it.
        if (!view.empty()) keys.pick(view.CursorArticle());
        return command;
      case Command::jmp:
        // Without `jump`, `jmp` breaks out to `act`. No number, or one that `jump` refuses, ends
        // in a redraw.
        if (!keys.jump) break;
        if (std::optional<long> number = AskJumpNumber(screen)) {
          if (keys.jump(*number)) return Command::forward;
        }
        view.Draw();
        continue;
      case Command::help:
        ShowHelp(screen, keys.help_topic);
        view.Draw();
        continue;
      case Command::resize:
        view.Draw();
        continue;
      default:
        break;
    }
    // A list without `act` sends its remaining commands straight to the common handler.
    switch (keys.act ? keys.act(command) : ListStep::kCommon) {
      case ListStep::kLeave:
        return command;
      case ListStep::kTop:
        return Command::top;
      case ListStep::kDraw:
        view.Draw();
        continue;
      case ListStep::kStay:
        continue;
      case ListStep::kCommon:
        common_command(command);
        view.Draw();
        continue;
    }
  }
}

}  // namespace tavi
