// The `exec` command: a command of the `menu` list, chosen from a menu that
// remembers its position per net, or the user's shell when there is none.
#ifndef TAVI_PROCESS_EXEC_COMMAND_H_
#define TAVI_PROCESS_EXEC_COMMAND_H_

#include "config/settings.h"
#include "process/exec_state.h"
#include "process/run_commands.h"
#include "screen/screen_state.h"

namespace tavi {

// The caller flushes the pad first, so that the command may read or change it.
void ExecCommand(Screen& screen, const Settings& settings, ExecState& state,
                 const CommandRunner& runner);

}  // namespace tavi

#endif  // TAVI_PROCESS_EXEC_COMMAND_H_
