// The real terminal: ncursesw on the controlling terminal (/dev/tty), so the
// standard output and error streams can be redirected. Colours, reverse,
// underline and blink come from the attribute words. ncurses reads the keys
// and clears the screen; the terminal painter sends the cells that changed,
// letting the terminal scroll rows that moved.
#ifndef TAVI_PLATFORM_TTY_TERMINAL_H_
#define TAVI_PLATFORM_TTY_TERMINAL_H_

#include <cstdio>
#include <memory>

#include "platform/terminal.h"

namespace tavi::platform {

// Opens the controlling terminal; smaller than min_columns x min_rows, it
// shows one centred line with the size needed until it is resized large
// enough, or ESC gives up (kTooSmall, the terminal restored). From then until
// the terminal is destroyed, SIGTERM, SIGHUP and the crash signals restore it
// before the program ends; SIGTERM and SIGHUP first carry out what was asked
// with AppendOnStop (platform/append_on_stop.h).
TerminalOpening OpenTtyTerminal(int min_columns, int min_rows);

// A terminal of type `type` and a fixed size drawing into `out` and reading
// `in`, for measuring the presenter without a real terminal. The terminal
// closes both files when it is destroyed.
std::unique_ptr<Terminal> OpenStreamTerminal(const char* type, FILE* in, FILE* out, int rows,
                                             int columns);

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_TTY_TERMINAL_H_
