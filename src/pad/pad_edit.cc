#include "pad/pad_edit.h"

#include "pad/edit_step.h"

namespace tavi {

void EditPad(Pad& pad, const CommandRunner& runner, platform::Fep& fep) {
  FlushPad(pad);
  // Whether the user saved changes nothing here.
  Edit(runner, fep, pad.settings.padname);
}

}  // namespace tavi
