// The `exec` command: a command of the `menu` list, chosen from a menu that
// remembers its position per net, or the user's shell when there is none.
#ifndef TAVI_PAD_EXEC_COMMAND_H_
#define TAVI_PAD_EXEC_COMMAND_H_

#include "process/run_commands.h"
#include "startup/app.h"

namespace tavi {

void ExecCommand(App& app, ChildConsole& console);

}  // namespace tavi

#endif  // TAVI_PAD_EXEC_COMMAND_H_
