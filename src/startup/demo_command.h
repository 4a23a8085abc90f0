// tavi --demo: the bundled demo net (demo.cfg and its logs in demo/, beside
// the program or in share/tavi/ of its prefix) copied to a place of the
// user's own, where it is read like any configuration: the reading marks,
// the index and the pad stay there for the next demo.
#ifndef TAVI_STARTUP_DEMO_COMMAND_H_
#define TAVI_STARTUP_DEMO_COMMAND_H_

#include "config/program_paths.h"
#include "platform/env.h"

namespace tavi {

// Brings the user's copy up to date ($XDG_CACHE_HOME/tavi/demo/: its
// configuration written anew, the logs it lacks copied) and gives the
// program paths of its configuration. Every failure ends the program
// through ExitProgram.
ProgramPaths PrepareDemoNet(platform::Env& env);

}  // namespace tavi

#endif  // TAVI_STARTUP_DEMO_COMMAND_H_
