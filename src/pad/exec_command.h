// The `exec` command: a command of the `menu` list, chosen from a menu that
// remembers its position per net, or the user's shell when there is none.
#ifndef TAVI_PAD_EXEC_COMMAND_H_
#define TAVI_PAD_EXEC_COMMAND_H_

#include "config/settings.h"
#include "pad/exec_state.h"
#include "pad/pad_writer.h"
#include "process/run_commands.h"
#include "screen/screen_state.h"

namespace tavi {

// The pad is flushed first, so that the command may read or change it.
void ExecCommand(Screen& screen, const Settings& settings, ExecState& state, Pad& pad,
                 const CommandRunner& runner);

}  // namespace tavi

#endif  // TAVI_PAD_EXEC_COMMAND_H_
