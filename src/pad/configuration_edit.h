// The configuration edit of the main menu: the `config` command on the
// configuration file, telling whether the user saved it.
#ifndef TAVI_PAD_CONFIGURATION_EDIT_H_
#define TAVI_PAD_CONFIGURATION_EDIT_H_

#include "process/run_commands.h"
#include "startup/app.h"

namespace tavi {

// True when the file was written while the command ran.
bool EditConfiguration(App& app, ChildConsole& console);

}  // namespace tavi

#endif  // TAVI_PAD_CONFIGURATION_EDIT_H_
