// The commands every view passes on when it does not handle them itself,
// carried out here, above the views; start-up hands the views this router
// as their CommonCommandHandler.
#ifndef TAVI_STARTUP_COMMON_COMMAND_H_
#define TAVI_STARTUP_COMMON_COMMAND_H_

#include "config/command.h"
#include "startup/app.h"

namespace tavi {

// The caller redraws afterwards: the handler may have drawn over the screen.
void CommonCommand(App& app, Command command);

}  // namespace tavi

#endif  // TAVI_STARTUP_COMMON_COMMAND_H_
