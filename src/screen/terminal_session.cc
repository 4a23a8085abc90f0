#include "screen/terminal_session.h"

#include <string>

#include "base/exit_program.h"
#include "platform/tty_terminal.h"
#include "screen/text_screen.h"

namespace tavi {

void RequestTerminal(App& app) { app.screen.terminal_wanted = true; }

bool EnsureTerminal(App& app) {
  if (!app.screen.terminal && app.screen.terminal_wanted) TakeTerminal(app);
  return app.screen.terminal != nullptr;
}

void TakeTerminal(App& app) {
  if (app.screen.terminal) return;
  // Set first: the exit steps must not try again.
  app.screen.terminal_wanted = false;
  platform::TtyOpenResult opened = platform::OpenTtyTerminal(kColumns, kMinimumRows);
  switch (opened.status) {
    case platform::TtyOpenStatus::kOk:
      break;
    case platform::TtyOpenStatus::kNoTerminal:
      ExitProgram(kNoTerminalMessage);
    case platform::TtyOpenStatus::kUnknownType:
      ExitProgram("端末の種類 (TERM) がわからないため画面を表示できません");
    case platform::TtyOpenStatus::kTooSmall:
      ExitProgram("端末が小さすぎます: 80 桁 × 20 行以上が必要です (いまは " +
                  std::to_string(opened.columns) + " 桁 × " + std::to_string(opened.rows) +
                  " 行)");
  }
  app.screen.terminal = std::move(opened.terminal);
  app.screen.cells.Resize(app.screen.terminal->Rows());
}

void ReleaseTerminal(App& app) {
  if (!app.screen.terminal) return;
  app.screen.terminal->Suspend();
  app.screen.terminal.reset();
}

}  // namespace tavi
