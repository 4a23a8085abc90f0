// The `edit` command: the user's editor on the pad itself, to read or mend
// the records waiting for the next connection. The last record is closed
// first, so that the editor sees the pad as the macro system will. The pad
// is handed over as it is, Shift-JIS bytes: it is the macro system's file.
#ifndef TAVI_PAD_PAD_EDIT_H_
#define TAVI_PAD_PAD_EDIT_H_

#include "pad/pad_writer.h"
#include "platform/fep.h"
#include "process/run_commands.h"

namespace tavi {

void EditPad(Pad& pad, const CommandRunner& runner, platform::Fep& fep);

}  // namespace tavi

#endif  // TAVI_PAD_PAD_EDIT_H_
