// The terminal's function keys as ncurses reports them, turned into the key
// records of the PC-9801 editing keys.
#ifndef TAVI_PLATFORM_CURSES_KEYS_H_
#define TAVI_PLATFORM_CURSES_KEYS_H_

#include <optional>

#include "platform/terminal.h"

namespace tavi::platform {

// The record of an ncurses key code (KEY_...), or nullopt for a key without
// a meaning here.
std::optional<KeyRecord> CursesFunctionKey(int key);

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_CURSES_KEYS_H_
