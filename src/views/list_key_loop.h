// The keys every list answers alike: the cursor moves by line, by three
// lines (SHIFT), by page and to either end; leaving the list; picking the
// row under the cursor to read; the jump by number; the help page; and the
// common commands with the list drawn again after them. Each list adds its
// own commands through `act`, which sees every other command first.
#ifndef TAVI_VIEWS_LIST_KEY_LOOP_H_
#define TAVI_VIEWS_LIST_KEY_LOOP_H_

#include <cstddef>
#include <functional>
#include <string_view>

#include "config/command.h"
#include "screen/common_command_handler.h"
#include "views/list_screen.h"

namespace tavi {

// What a list did with a command of its own.
enum class ListStep {
  kLeave,   // the list ends with the command
  kTop,     // the list ends with `top` (the user asked for the main menu)
  kDraw,    // the list is drawn again and goes on
  kStay,    // the list goes on as it is on screen
  kCommon,  // not the list's: the common commands take it
};

struct ListKeys {
  // The help file's topic of the list.
  std::string_view help_topic;
  // `enter` and `forward` on a row: the record it stands for becomes the
  // current one, and the list ends with the command.
  std::function<void(size_t record)> pick;
  // `jmp`: true when the number named a record (it is then current and the
  // list ends with `forward`); empty for a list that has no numbers.
  std::function<bool(long number)> jump;
  // Every command the loop does not take itself.
  std::function<ListStep(Command command)> act;
};

// Draws the list and reads commands until one ends it; returns that one.
// `backward`, `escape` and `top` always end a list.
Command RunListKeys(Screen& screen, ListScreen& view, const ListKeys& keys,
                    const CommonCommandHandler& common_command);

}  // namespace tavi

#endif  // TAVI_VIEWS_LIST_KEY_LOOP_H_
