#include "pad/pad_edit.h"

#include "pad/locale_edit.h"
#include "process/edit_step.h"

namespace tavi {

void EditPad(Screen& screen, Pad& pad, const CommandRunner& runner, platform::Fep& fep) {
  FlushPad(pad);
  const std::string& path = pad.settings.padname;
  // Whether the user saved changes nothing here.
  EditShiftJisFile(screen, path, EditCopyPath(pad.settings, path),
                   [&](const std::string& file) { return !Edit(runner, fep, file).ended_by_signal; });
}

}  // namespace tavi
