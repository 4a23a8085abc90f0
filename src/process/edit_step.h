// The user's editor on a file, and whether it saved the file: the writers
// clear the file's archive attribute once before the first edit, so that the
// editor's write sets it again (an emulated bit, see platform/env.h).
#ifndef TAVI_PROCESS_EDIT_STEP_H_
#define TAVI_PROCESS_EDIT_STEP_H_

#include <string_view>

#include "platform/env.h"
#include "platform/fep.h"
#include "process/run_commands.h"

namespace tavi {

// A plain file the user may write, written since its archive attribute was
// cleared: what "saved" means for a file handed to an editor.
bool WrittenSinceCleared(platform::Env& env, std::string_view path);

// The shell reports a command it lost to a signal (a kill, a hang-up of its
// terminal) as 128 plus the signal.
bool StoppedBySignal(const ChainResult& run);

struct EditOutcome {
  bool saved = false;
  // The editor was ended by a signal (a kill, a hang-up of its terminal):
  // whatever the file holds counts as not saved.
  bool ended_by_signal = false;
};

// Runs `editor` on the file (its "(file)", or the path after a space), with
// the input method switched on around it when `fepcontrol` has the bit value
// 2, and tells whether the file was saved. An editor that cannot be run
// leaves the interpreter's error on the console until a key, and saves
// nothing.
EditOutcome Edit(const CommandRunner& runner, platform::Fep& fep, std::string_view path);

}  // namespace tavi

#endif  // TAVI_PROCESS_EDIT_STEP_H_
