// A text the user composed is never deleted unseen. When it does not go
// into the pad (the user answers no at the write confirmation, gives up over
// a character Shift-JIS cannot write, or the editor is ended by a signal),
// the writer keeps it in `tmpdir` as "tavi-YYYYMMDD-HHMMSS.txt", in the
// form the editor had it, and says where.
#ifndef TAVI_PAD_KEPT_TEXT_H_
#define TAVI_PAD_KEPT_TEXT_H_

#include <string>
#include <string_view>

#include "config/settings.h"
#include "platform/env.h"
#include "screen/screen_state.h"

namespace tavi {

// The name a text kept at `now` gets: "tavi-YYYYMMDD-HHMMSS.txt", or with
// "-N" before ".txt" for the N-th other try within one second.
std::string KeptTextName(const platform::DateTime& now, int attempt);

// Writes the bytes into a new file of `tmpdir` named for the local time now:
// created exclusively, never through a link and never over another file (a
// name that is taken gives the next one), synced. Returns its path. When no
// file can be made the program ends, naming the edit file, which still holds
// the text.
std::string KeepText(platform::Env& env, const Settings& settings, std::string_view bytes);

// The text of the file at `path` (an editor's copy, in the editor's form)
// kept and its place told on the message line until a key; an empty or
// missing file holds nothing to keep.
void KeepFileText(Screen& screen, std::string_view path);

// The edit file's text kept, as the user's editor has it, and the place
// told on the message line until a key. The edit file is in the editor's
// form (`in_editor_form`) or, after the edit, in Shift-JIS. An empty or
// missing edit file holds nothing to keep.
void KeepEditFile(Screen& screen, bool in_editor_form);

}  // namespace tavi

#endif  // TAVI_PAD_KEPT_TEXT_H_
