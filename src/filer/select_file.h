// The file selector: the user walks the local directories over a grid of
// entries, or types a name, and gets the full path of the file chosen. The
// process's current directory follows the user's moves while it runs and is
// put back on every way out.
#ifndef TAVI_FILER_SELECT_FILE_H_
#define TAVI_FILER_SELECT_FILE_H_

#include <string_view>

#include "filer/filer_state.h"
#include "screen/screen_state.h"

namespace tavi {

// Most bytes of a name typed in name entry. Names on this system are longer
// than the 8.3 names the grid was laid out for, and a typed name may hold a
// path of its own.
inline constexpr int kTypedNameLimit = 64;

inline constexpr std::string_view kFileNamePrompt = "ファイルネーム";

// Shows the selector under `title`. True when a file was chosen: its full path
// is then `state.chosen`, whole. False when the user cancelled. The first
// call starts in `updir`, every later one in the directory of the file
// chosen last (kept in `state`). The directories are the screen's Env's.
bool SelectFile(Screen& screen, FilerState& state, std::string_view title);

}  // namespace tavi

#endif  // TAVI_FILER_SELECT_FILE_H_
