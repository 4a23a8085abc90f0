#include "pager/pager.h"

#include "pager/pager_search.h"
#include "pager/pager_view.h"
#include "screen/popups.h"

namespace tavi {

namespace {

// Command 6 has no name and no key; it goes where the unnamed commands go.
constexpr Command kUnnamedCommand6 = static_cast<Command>(6);

// The reader form's commands for the common-command handler: what changes
// the pad or the settings, runs a program or has no key, and every code
// past the command table's (`status` among them).
bool PassedOn(Command command) {
  if (command == kUnnamedCommand6) return true;
  switch (command) {
    case Command::edit:
    case Command::exec:
    case Command::handle:
    case Command::chgmemo:
    case Command::setseq:
    case Command::unbound:
    case Command::saver:
      return true;
    default:
      return static_cast<uint8_t>(command) > static_cast<uint8_t>(Command::delete_);
  }
}

// The moves both forms make alike: by line (on while SHIFT is held) and by
// page (with SHIFT to either end). False for any other command.
bool MoveOver(PagerView& view, Command command, bool shift) {
  switch (command) {
    case Command::down:
      view.ScrollLines(ScrollDirection::kDown, 1);
      return true;
    case Command::up:
      view.ScrollLines(ScrollDirection::kUp, 1);
      return true;
    case Command::right:
      shift ? view.LastPage() : view.PageDown();
      return true;
    case Command::left:
      shift ? view.FirstPage() : view.PageUp();
      return true;
    default:
      return false;
  }
}

}  // namespace

Command Pager(Screen& screen, PagerBuffer& buffer, const CommonCommandHandler& common_command) {
  PagerView view(screen, buffer, kPagerGuide, false);
  PagerSearch search(screen, buffer, view);
  search.FirstDraw();
  for (;;) {
    Command command = ReadCommand(screen);
    switch (command) {
      case Command::search:
      case Command::searchnext:
        search.Run(command);
        break;
      case Command::forward:
      case Command::new_f:
        if (!view.SmoothPage(ScrollDirection::kDown)) return command;
        break;
      case Command::backward:
      case Command::new_b:
        if (!view.SmoothPage(ScrollDirection::kUp)) return command;
        break;
      case Command::help:
        ShowHelp(screen, "view");
        view.FullDraw();
        break;
      case Command::resize:
        view.FullDraw();
        break;
      default:
        if (MoveOver(view, command, ShiftHeld(screen))) break;
        if (!PassedOn(command)) return command;
        common_command(command);
        view.FullDraw();
    }
  }
}

Answer PromptPager(Screen& screen, PagerBuffer& buffer, std::string_view question,
                   const CommonCommandHandler& common_command) {
  buffer.text_attribute = kResponseTextAttribute;
  PagerView view(screen, buffer, question, true);
  PagerSearch search(screen, buffer, view);
  search.FirstDraw();
  for (;;) {
    // A resize is no answer: it maps to `resize`, which draws in full.
    KeyRecord key = WaitKeyOrResize(screen);
    Answer answer = MapAnswer(screen, key);
    if (answer != Answer::none) return answer;
    Command command = MapCommand(screen, key);
    switch (command) {
      case Command::forward:
      case Command::new_f:
        view.PageDown();
        break;
      case Command::backward:
      case Command::new_b:
        view.PageUp();
        break;
      case Command::search:
      case Command::searchnext:
        search.Run(command);
        break;
      case Command::resize:
        view.FullDraw();
        break;
      default:
        if (MoveOver(view, command, ShiftHeld(screen))) break;
        common_command(command);
        view.FullDraw();
    }
  }
}

}  // namespace tavi
