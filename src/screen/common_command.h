// The commands every view passes on when it does not handle them itself.
#ifndef TAVI_SCREEN_COMMON_COMMAND_H_
#define TAVI_SCREEN_COMMON_COMMAND_H_

#include "config/command.h"
#include "startup/app.h"

namespace tavi {

// The caller redraws afterwards: the handler may have drawn over the screen.
void CommonCommand(App& app, Command command);

}  // namespace tavi

#endif  // TAVI_SCREEN_COMMON_COMMAND_H_
