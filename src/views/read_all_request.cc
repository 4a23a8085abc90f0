/*
 * Asks for a file name and, unless ESC ends the box, writes the read-all record to the pad.
 */
#include "views/read_all_request.h"

#include <string>

#include "pad/pad_records.h"
#include "screen/popups.h"

namespace tavi {

void RequestReadAll(Screen& screen, Pad& pad, std::string_view board, unsigned note) {
  std::string name;
  if (InputBox(screen, kReadAllPrompt, name, 64) == InputEnd::kEscape) return;
  PadWriter(pad, ReadAllHeader(board), ReadAllText(note, name));
}

}  // namespace tavi
