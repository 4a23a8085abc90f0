/*
 * Opens the terminal lazily and closes it again: a request sets a flag, the first use that finds
 * the flag opens the terminal, and release drops it. The flag is cleared on opening, so after a
 * release nothing reopens the terminal until it is requested again.
 */
#include "screen/terminal_session.h"

#include <string>

#include "base/exit_program.h"
#include "screen/text_screen.h"

namespace tavi {

void RequestTerminal(Screen& screen) { screen.state.terminal_wanted = true; }

bool EnsureTerminal(Screen& screen) {
  if (!screen.state.terminal && screen.state.terminal_wanted) TakeTerminal(screen);
  return screen.state.terminal != nullptr;
}

void TakeTerminal(Screen& screen) {
  if (screen.state.terminal) return;
  // Set first: the exit steps must not try again.
  screen.state.terminal_wanted = false;
  platform::TerminalOpening opened = screen.env.OpenTerminal(kColumns, kMinimumRows);
  switch (opened.status) {
    case platform::TerminalOpenStatus::kOk:
      break;
    // This case and the two after it have no break because ExitProgram does not return.
    case platform::TerminalOpenStatus::kNoTerminal:
      ExitProgram(kNoTerminalMessage);
    case platform::TerminalOpenStatus::kUnknownType:
      ExitProgram("端末の種類 (TERM) がわからないため画面を表示できません");
    case platform::TerminalOpenStatus::kTooSmall:
      ExitProgram("端末が小さすぎます: 80 桁 × 20 行以上が必要です (いまは " +
                  std::to_string(opened.columns) + " 桁 × " + std::to_string(opened.rows) +
                  " 行)");
  }
  screen.state.terminal = std::move(opened.terminal);
  // The model must have the terminal's height before anything is drawn into it.
  screen.state.cells.Resize(screen.state.terminal->Rows());
}

void ReleaseTerminal(Screen& screen) {
  if (!screen.state.terminal) return;
  // Suspend needs the live object, so it comes before the reset.
  screen.state.terminal->Suspend();
  screen.state.terminal.reset();
}

}  // namespace tavi
