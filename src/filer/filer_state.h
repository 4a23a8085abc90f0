// What the file selector keeps between calls, and the prompts and the common
// command handler it borrows from around it.
#ifndef TAVI_FILER_FILER_STATE_H_
#define TAVI_FILER_FILER_STATE_H_

#include <functional>
#include <string>
#include <string_view>

#include "screen/common_command_handler.h"
#include "screen/input_end.h"

namespace tavi {

// The services of the views around the selector. Prompts left empty are the
// screen's InputBox, MessageLine and ShowHelp; the common commands are
// start-up's, which wires them (left empty, exec does nothing). Tests put
// recorders in.
struct FilerServices {
  // Edits `buffer` (at most `width` bytes) under `prompt`; returns 13 (Enter),
  // 27 (ESC), ':' or '='.
  std::function<InputEnd(std::string_view prompt, std::string& buffer, int width)> input_box;
  // A one-line message in a centred box, then a wait for any key.
  std::function<void(std::string_view text)> message_line;
  std::function<void(std::string_view topic)> show_help;
  CommonCommandHandler common_command;
};

struct FilerState {
  // Where the next call starts: empty until the first call takes `updir`,
  // then the directory of the file chosen last, ending in "/".
  std::string remembered_directory;
  // The entry the cursor stood on when the last call ended.
  int cursor = 0;
  // The full path of the file chosen last, whole however long it is.
  std::string chosen;
  FilerServices services;
};

}  // namespace tavi

#endif  // TAVI_FILER_FILER_STATE_H_
