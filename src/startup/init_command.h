// tavi --init NETID LOGDIR: a commented starter configuration for one net,
// written in UTF-8 to the per-user place, with the index and work files
// under the user's state and cache directories.
#ifndef TAVI_STARTUP_INIT_COMMAND_H_
#define TAVI_STARTUP_INIT_COMMAND_H_

#include <string_view>

#include "platform/env.h"

namespace tavi {

// Writes the configuration (never over one that exists), creates the
// directories it names and prints what it wrote and the command to run
// next. Every failure ends the program through ExitProgram.
void RunInitCommand(platform::Env& env, std::string_view netid, std::string_view logdir);

}  // namespace tavi

#endif  // TAVI_STARTUP_INIT_COMMAND_H_
