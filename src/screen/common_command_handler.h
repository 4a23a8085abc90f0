// The handler of the commands a view does not handle itself: the common
// commands (exec, setseq, the saver program, and the pad editor, the account
// requests and mail sending as they come). They reach above every view, so
// a view or the pager receives the handler from start-up, which routes them
// (startup/common_command.h).
#ifndef TAVI_SCREEN_COMMON_COMMAND_HANDLER_H_
#define TAVI_SCREEN_COMMON_COMMAND_HANDLER_H_

#include <functional>

#include "config/command.h"

namespace tavi {

// The caller redraws afterwards: the handler may have drawn over the screen.
using CommonCommandHandler = std::function<void(Command)>;

}  // namespace tavi

#endif  // TAVI_SCREEN_COMMON_COMMAND_HANDLER_H_
