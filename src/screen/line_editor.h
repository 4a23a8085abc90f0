// The one-line editor behind every input box: edits a Shift-JIS text in
// place at the console cursor, keeps double-byte characters whole, with
// insert and overwrite modes (two cursor shapes), word moves and deletions.
// It reads the terminal directly: no saver, no dropping of type-ahead.
#ifndef TAVI_SCREEN_LINE_EDITOR_H_
#define TAVI_SCREEN_LINE_EDITOR_H_

#include <string>

#include "screen/screen_state.h"

namespace tavi {

enum class EditAction : uint8_t {
  none,
  right,
  left,
  to_start,
  to_end,
  word_right,
  word_left,
  delete_before,
  delete_at,
  delete_to_start,
  delete_to_end,
  clear,
  toggle_mode,
  accept,
  cancel,
  help,
  up,
  down,
  resized,  // the terminal was resized
  typed,  // the character in `bytes`
};

struct EditCode {
  EditAction action = EditAction::none;
  char bytes[2] = {};
  int size = 0;  // bytes of a typed character: 1, or 2 for a double-byte one
};

// The exit keys of LineEdit.
inline constexpr int kEditAccepted = 13;
inline constexpr int kEditCancelled = 27;
inline constexpr int kEditHelp = '?';
inline constexpr int kEditUp = ':';
inline constexpr int kEditDown = '=';
// The terminal was resized: the text receives the edit, and the caller draws
// its box again and edits on.
inline constexpr int kEditResized = 0x100;

// Reads one key (a double-byte character as one code) and gives its action.
EditCode EditKey(Screen& screen);

// Edits `text` (at most `limit` bytes) at the console cursor. On Enter, HELP
// and a resize the text receives the edit; on ESC, up and down it is left
// alone.
int LineEdit(Screen& screen, std::string& text, int limit);

}  // namespace tavi

#endif  // TAVI_SCREEN_LINE_EDITOR_H_
