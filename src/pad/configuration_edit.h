// The configuration edit of the main menu: the `config` command on the
// configuration file, telling whether the user saved it.
#ifndef TAVI_PAD_CONFIGURATION_EDIT_H_
#define TAVI_PAD_CONFIGURATION_EDIT_H_

#include "process/run_commands.h"

namespace tavi {

// True when the file was written while the command ran.
bool EditConfiguration(const CommandRunner& runner);

}  // namespace tavi

#endif  // TAVI_PAD_CONFIGURATION_EDIT_H_
