// The defaults of the settings that name outside programs. The programs a
// DOS installation had (an editor and a formatter of its own) do not exist
// here: the editor is the user's, named by the environment as other programs
// find it, and the edited text goes into the pad as it stands.
#ifndef TAVI_CONFIG_PROGRAM_DEFAULTS_H_
#define TAVI_CONFIG_PROGRAM_DEFAULTS_H_

#include <string>
#include <vector>

#include "config/settings.h"

namespace tavi {

// `editor` = $VISUAL, else $EDITOR, else "vi" (an empty variable counts as
// unset); `config` = that editor followed by " (file)". The configuration
// file, read afterwards, overrides either.
void ApplyProgramDefaults(Settings& settings, const std::vector<std::string>& environment);

}  // namespace tavi

#endif  // TAVI_CONFIG_PROGRAM_DEFAULTS_H_
