/*
 * Runs the list screen for mails or topics until a command ends it. The stored list is built if it
 * is of another kind, the current record is brought into range and the cursor is put on it. Then
 * commands are read in a loop: moving and side tasks stay in the loop, while picking, jumping to a
 * known number and leaving return a command to the caller. The record picked goes back through the
 * `current` reference of the kind.
 */
#include "views/mail_topic_list_view.h"

#include <algorithm>

#include "platform/terminal.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "views/jump_prompt.h"
#include "views/list_screen.h"

namespace tavi {

Command MailTopicList(ViewParts& parts, const MailTopicListKind& kind) {
  Screen& screen = parts.screen;
  ListStorage& list = parts.list;
  // Only the kind is compared, so a list of the same kind is reused without reading the logs
  // again.
  if (list.kind != kind.kind) {
    kind.build(ListBuilding{screen.env, screen.settings, screen.line, parts.index}, list);
  }
  list.top_row = 0;
  long last = static_cast<long>(kind.count) - 1;
  // For an empty list `last` is -1; raising it to 0 keeps the upper bound of std::clamp from
  // falling below the lower one. `kind` is const, but `current` is a reference and can still be
  // set.
  kind.current = std::clamp(kind.current, 0L, std::max(last, 0L));
  // The row of record i is row i.
  list.cursor_line = list.row_count == 0 ? 0 : static_cast<int>(kind.current);

  ListScreen view(screen, list, kind.title, kind.header, kind.is_new);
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
        // In an empty list there is no row to pick: the command is returned and the current record
        // stays.
        if (!view.empty()) kind.current = static_cast<long>(view.CursorArticle());
        return command;
      case Command::L:
      case Command::new_f:
        if (!view.empty()) {
          // Looks for a new record from the cursor's row on, that row included. If there is none,
          // `current` becomes the count: 3 for three records, which the clamp above turns into 2
          // when the list is next opened.
          size_t at = view.CursorArticle();
          while (at < kind.count && !kind.is_new(at)) ++at;
          kind.current = static_cast<long>(at);
        }
        return command;
      case Command::jmp:
        if (std::optional<long> number = AskJumpNumber(screen)) {
          if (std::optional<size_t> found = kind.find(*number)) {
            kind.current = static_cast<long>(*found);
            return Command::forward;
          }
        }
        // Reached when the prompt gave no number or the number names no record.
        view.Draw();
        continue;
      case Command::help:
        ShowHelp(screen, "index");
        view.Draw();
        continue;
      case Command::write:
        if (kind.write()) view.Draw();
        continue;
      default:
        // Commands the list does not know go to the common handler, after which the list is drawn
        // again.
        parts.common_command(command);
        view.Draw();
        continue;
    }
  }
}

}  // namespace tavi
