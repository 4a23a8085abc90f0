// The configuration edit of the main menu: the `config` command on the
// configuration file, telling whether the user changed it. A file in UTF-8
// is handed over as it is and stays UTF-8; a Shift-JIS one goes to the
// editor in the terminal's characters and comes back in Shift-JIS.
#ifndef TAVI_PAD_CONFIGURATION_EDIT_H_
#define TAVI_PAD_CONFIGURATION_EDIT_H_

#include "process/run_commands.h"
#include "screen/screen_state.h"

namespace tavi {

// True when the file was changed while the command ran.
bool EditConfiguration(Screen& screen, const CommandRunner& runner);

}  // namespace tavi

#endif  // TAVI_PAD_CONFIGURATION_EDIT_H_
