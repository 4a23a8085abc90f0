// The `edit` command: the user's editor on the pad itself, to read or mend
// the records waiting for the next connection. The last record is closed
// first, so that the editor sees the pad as the macro system will. The pad
// is the macro system's Shift-JIS file: the editor gets a copy in the
// terminal's characters (tmpdir's "edit-" and the pad's name), and the pad is
// replaced, in Shift-JIS, only when the text came back changed.
#ifndef TAVI_PAD_PAD_EDIT_H_
#define TAVI_PAD_PAD_EDIT_H_

#include "pad/pad_writer.h"
#include "platform/fep.h"
#include "process/run_commands.h"
#include "screen/screen_state.h"

namespace tavi {

void EditPad(Screen& screen, Pad& pad, const CommandRunner& runner, platform::Fep& fep);

}  // namespace tavi

#endif  // TAVI_PAD_PAD_EDIT_H_
