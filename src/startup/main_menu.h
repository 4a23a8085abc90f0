// The net's main menu: a grid of items for the configuration edit, the
// topics, the mails, the user's boxes and every board, coloured by what is
// new, read with the command keys.
#ifndef TAVI_STARTUP_MAIN_MENU_H_
#define TAVI_STARTUP_MAIN_MENU_H_

#include <string>
#include <vector>

#include "config/command.h"
#include "startup/app.h"
#include "views/view_parts.h"

namespace tavi {

struct MenuItem {
  std::string name;
  uint16_t colour;
};

// The items in menu order with their colours from the new-ness of the index.
std::vector<MenuItem> MainMenuItems(const Settings& settings, const logindex::LogIndex& index);

struct MenuGrid {
  int columns;
  int width;
};
// At least 3 columns; as few as fit `items` into rows 2 .. L-1.
MenuGrid MainMenuGrid(int items, int last_row);
// "<" + the name cut to width - 1 columns, cut at its first space, + ">".
std::string MenuItemText(std::string_view name, int width);

// How the main menu was left: the net left, or its configuration changed,
// for the net control to open it again.
enum class MenuExit { kLeave, kReopen };
MenuExit MainMenu(App& app);

// A continuous reading from the menu's item `selection` (of a menu with
// `boxes` boxes); `selection` then the item of where the reading ended
// (unchanged when it ended in the phase it began in).
void ReadOnFromItem(ViewParts& views, Command command, int& selection, int boxes);

}  // namespace tavi

#endif  // TAVI_STARTUP_MAIN_MENU_H_
