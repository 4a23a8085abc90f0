/*
 * Forwards each call to a screen function or to the terminal, on the one Screen the object refers
 * to but does not own, so that Screen must outlive it.
 */
#include "process/screen_child_console.h"

#include "screen/display_width.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "screen/screen.h"

namespace tavi {

void ScreenChildConsole::CutToWidth(std::string& text, int columns) {
  // Unqualified, the name would find this member, which does not take three arguments.
  tavi::CutToWidth(text, 0, columns);
}

InputEnd ScreenChildConsole::InputBox(std::string_view prompt, std::string& buffer, int width) {
  return tavi::InputBox(screen_, prompt, buffer, width);
}

void ScreenChildConsole::WriteConsole(std::string_view sequence) {
  ConsoleWrite(screen_, sequence);
}

void ScreenChildConsole::RestoreKeys() { tavi::RestoreKeys(screen_); }

// Without a terminal it returns at once: no prompt, no wait.
void ScreenChildConsole::WaitConsoleKey(std::string_view prompt) {
  // The child's output stays on the user's screen until the key.
  if (screen_.state.terminal) screen_.state.terminal->WaitKeySuspended(prompt);
}

void ScreenChildConsole::InstallKeys() { tavi::InstallKeys(screen_); }

void ScreenChildConsole::ReadLastRow() { tavi::ReadLastRow(screen_); }

}  // namespace tavi
