// Taking the terminal for the screen when it is first needed, and giving it
// back at the end. Options, the configuration and the scan run without one.
#ifndef TAVI_SCREEN_TERMINAL_SESSION_H_
#define TAVI_SCREEN_TERMINAL_SESSION_H_

#include "screen/screen_state.h"

namespace tavi {

inline constexpr const char* kNoTerminalMessage = "端末がないため画面を表示できません";

// From now on the screen is wanted: the terminal is taken as soon as
// something is to be shown (so errors found before that, such as an empty net
// list, are still reported without one). A key wait takes it at any time.
void RequestTerminal(Screen& screen);
// Opens the terminal through the Env unless the screen has one already.
// Without one, or when it stays smaller than 80 x 20 until the user presses
// ESC, the program ends with a message before anything is drawn.
void TakeTerminal(Screen& screen);
// True when there is a terminal, taking it when it is wanted.
bool EnsureTerminal(Screen& screen);
// Restores the terminal as it was found and forgets it.
void ReleaseTerminal(Screen& screen);

}  // namespace tavi

#endif  // TAVI_SCREEN_TERMINAL_SESSION_H_
